#pragma once
// The contracts module's guide: a full-window dialog of ten chapters (read
// from the help assets), a table of contents whose lines jump to them, the
// chapter cards with their way back and a closing row, in a column at most
// 880 px wide. Jumps animate the scroll bar (350 ms, ease-out), a chapter's
// top landing at 2 % of the visible height, the contents at the top. It
// opens at the top every time and asks the server nothing.
#include "modules/contracte/screens/chapter_card.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QPropertyAnimation;
class QScrollArea;

namespace Contracte {

// The ten chapters, in order, from the guide's asset.
QList<HelpChapter> guideChapters();

class ContracteGhid : public QDialog {
    Q_OBJECT
public:
    explicit ContracteGhid(QWidget *parent = nullptr);
    // Scrolls to the chapter's card; an unknown id does nothing.
    void _jumpTo(const QString &id);
    void _jumpToTOC();
    // Where a jump ends: the scroll bar's value for the card.
    int targetFor(QWidget *card, double alignment) const;
    QScrollArea *scroll() const { return m_scroll; }
    QPropertyAnimation *animation() const { return m_animation; }

    // Opens the guide over the window of `from`.
    static ContracteGhid *open(QWidget *from);

private:
    void animateTo(int value);
    QScrollArea *m_scroll;
    QWidget *m_toc;
    QPropertyAnimation *m_animation;
};

} // namespace Contracte
