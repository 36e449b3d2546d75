#pragma once
// The keys of a picker whose search field stands over its list: Up and Down
// in the field move through the list, Enter picks the list's current row
// (the list's `activated`, as a double-click does) and, with no row
// current, is left to the field (the search). The focus stays in the
// field, so typing goes on.
class QAbstractItemView;
class QLineEdit;

namespace ListKeys {
void steer(QLineEdit *field, QAbstractItemView *list);
} // namespace ListKeys
