#pragma once
// The contracts module's save dialog: the application's own (Dialogs::saveAs,
// which tests pre-answer), with the suggested name in Documents and the
// prompt as its title.
#include <QString>
#include <optional>

class QWidget;

namespace Contracte {

class FilePickerHelper {
public:
    FilePickerHelper() = delete;
    // The chosen path; none when the user cancelled. Writes nothing.
    static std::optional<QString> saveAs(QWidget *parent, const QString &suggestedName, const QString &prompt);
};

} // namespace Contracte
