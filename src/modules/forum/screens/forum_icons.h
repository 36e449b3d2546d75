#pragma once
// The line icons only the forum draws: "pin", "pinOff", "lock", "lockOpen",
// "image", "brokenImage", "personAdd", "bubble", "enlarge".
namespace Forum {
void addIcons();
}
