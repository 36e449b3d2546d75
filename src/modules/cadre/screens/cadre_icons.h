#pragma once
// The line icons only the teacher's screens draw, added to the shared set
// when the module installs: "chevron", "bin", "pencil", "plus", "group",
// "more", "forum", "quiz", "refresh".
namespace Cadre {
void addIcons();
}
