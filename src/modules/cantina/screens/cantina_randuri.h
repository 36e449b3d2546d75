#pragma once
// The pieces the canteen's product, settings and payer screens draw alike:
// a list row (an icon, a title, a subtitle, buttons at its end) that opens on
// a click or Enter, a labelled field, a busy button, the few line icons of
// these screens and their colour that the theme does not have.
#include <QColor>
#include <QFrame>
#include <QString>

class QDialog;
class QPainter;
class QStyleOptionViewItem;
class QLabel;
class QProgressBar;
class QLineEdit;
class QHBoxLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class Spinner;

namespace Cantina {

inline const QColor deepPurple{0x5E, 0x35, 0xB1};

void addNomenclatorIcons();

// A row of a canteen list. `clicked` only while it is active.
class Rand : public QFrame {
    Q_OBJECT
public:
    Rand(const QString &icon, const QColor &iconColor, const QString &title, const QString &subtitle, QWidget *parent = nullptr);
    void addTrailing(QWidget *w);
    void setActive(bool active);
    QLabel *titleLabel() const { return m_title; }
    QLabel *subtitleLabel() const { return m_subtitle; }

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QHBoxLayout *m_row;
    QLabel *m_title;
    QLabel *m_subtitle;
    bool m_active = true;
};

// A small icon button at a row's end (edit, delete, close); `danger` red.
QToolButton *rowButton(const QString &icon, const QString &tooltip, const QString &objectName, bool danger);
// "label" above a line field; gives the field.
QLineEdit *labelledField(QVBoxLayout *into, const QString &label, const QString &objectName, bool numeric = false);
// A search line with its icon and hint.
QLineEdit *searchField(const QString &objectName, const QString &hint);
// The thin bar under a search while it runs; it keeps its place when hidden.
QProgressBar *thinProgress(const QString &objectName = QString());
QFrame *separator();
// A list row's hover, selection and keyboard-focus marks, under its text.
void paintRowState(QPainter *p, const QStyleOptionViewItem &o);
// The centred grey line a list shows in its place while it has no rows.
QLabel *emptyState(const QString &text, const QString &objectName);
QLabel *heading(const QString &text);
// The head of a small form dialog: its name, window title, width, margins
// and the coloured title line; the fields go into the layout it gives.
QVBoxLayout *formDialog(QDialog *dialog, const QString &objectName, const QString &title, int width,
                        const QString &icon, const QColor &iconColor);
// "Anulează" (reject) and the default confirming button at a dialog's foot.
QPushButton *addDialogButtons(QDialog *dialog, QVBoxLayout *into, const QString &yes, const QString &yesName);
// A button that shows a small spinner in place of its icon while busy.
class BusyButton {
public:
    BusyButton(QPushButton *button, const QString &icon);
    void setBusy(bool busy);
    QPushButton *button() const { return m_button; }

private:
    QPushButton *m_button;
    QString m_icon;
    Spinner *m_spinner;
};

} // namespace Cantina
