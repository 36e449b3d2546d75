#pragma once
// Opening a server-sent link from a screen: the accepted address goes to the
// desktop opener; a refused one, or one the opener could not open, is shown
// in the "Link PDF" dialog as selectable text so the user can copy it.
#include <QCoroTask>
#include <QString>
#include <QUrl>

class QDialog;
class QWidget;

namespace ServerLink {
// True when the link was handed to the opener and it ended well; `text` is
// read against the platform's address `base`.
QCoro::Task<bool> open(QWidget *parent, QUrl base, QString text);
// The "Link PDF" dialog with `text` selectable and "Închide".
QDialog *showLinkDialog(QWidget *parent, const QString &text);
} // namespace ServerLink
