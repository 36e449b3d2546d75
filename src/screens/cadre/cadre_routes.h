#pragma once
// Registers the teacher's screens with the router: the home at "/cadre" and
// the screens pushed on top of it.
void registerCadreScreens();
