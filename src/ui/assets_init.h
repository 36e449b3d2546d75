#pragma once
// Registers the application's embedded assets (help texts, scripts); the UI
// library is static, so its resources need an explicit hook.
void initAssets();
