#pragma once
// The contracts module's file dialogs: the application's own (Dialogs::saveAs
// and Dialogs::pickFile, which tests pre-answer), with the prompt as their
// title.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace Contracte {

class FilePickerHelper {
public:
    FilePickerHelper() = delete;
    // The chosen path; none when the user cancelled. Writes nothing.
    static std::optional<QString> saveAs(QWidget *parent, const QString &suggestedName, const QString &prompt);

    // A chosen document: the last part of its path and its bytes.
    struct PickedFile {
        QString name;
        QByteArray bytes;
    };
    // Opens a document of one of the given kinds (any file when none of them
    // is known); none when the user cancelled. A file that cannot be read
    // throws ApiException with a Romanian message.
    static std::optional<PickedFile> pickDocument(QWidget *parent, const QStringList &extensions, const QString &prompt);
    // The dialog's name filter for the extensions: the known ones in the
    // given order, each in lower and upper case; "" when none is known.
    static QString documentFilter(const QStringList &extensions);
};

} // namespace Contracte
