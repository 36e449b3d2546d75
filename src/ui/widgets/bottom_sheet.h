#pragma once
// A modal panel that rises at the bottom edge of the window, for the short
// choices of a list row (a qualifier, an exam grade). Its content scrolls
// when it is taller than the window allows; Esc closes it, as any dialog.
#include <QDialog>

class QVBoxLayout;

class BottomSheet : public QDialog {
    Q_OBJECT
public:
    explicit BottomSheet(QWidget *parent, const QString &objectName);
    QVBoxLayout *body() const { return m_body; }
    // Shows the sheet window-modal at the bottom of the parent's window.
    void popUp();
    // A sheet of a fixed share of the window's height (a search sheet's
    // list fills it) instead of its content's height.
    void setHeightShare(qreal share) { m_share = share; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void place();
    QVBoxLayout *m_body;
    qreal m_share = 0;
};
