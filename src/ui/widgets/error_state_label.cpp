// See error_state_label.h.
#include "ui/widgets/error_state_label.h"

#include "ui/theme.h"
#include "ui/widgets/labels.h"

#include <QLabel>

QLabel *errorStateLabel(const QString &objectName)
{
    QLabel *l = plainLabel(QString(), QString(), objectName);
    AppTheme::setRole(l, "errorState");
    l->setAlignment(Qt::AlignCenter);
    // Wrapping lets a long failure text break into lines instead of asking for a very wide label.
    l->setWordWrap(true);
    return l;
}
