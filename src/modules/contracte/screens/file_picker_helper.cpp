#include "modules/contracte/screens/file_picker_helper.h"

#include "core/text/safe_file_name.h"
#include "modules/contracte/platform_paths.h"
#include "ui/dialogs.h"

namespace Contracte {

std::optional<QString> FilePickerHelper::saveAs(QWidget *parent, const QString &suggestedName, const QString &prompt)
{
    // The suggested name comes from the server: only its safe base name.
    const QString suggested = PlatformPaths::documentsDir() + u'/' + SafeFileName::baseName(suggestedName);
    std::optional<QString> path = Dialogs::saveAs(parent, prompt, suggested);
    if (path && path->trimmed().isEmpty())
        return std::nullopt;
    return path;
}

} // namespace Contracte
