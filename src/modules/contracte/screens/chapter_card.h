#pragma once
// One chapter of the contracts module's help: a numbered header with the
// chapter's emoji and title and a way back to the table of contents, a
// divider, and the body as selectable text.
#include <QFrame>
#include <QString>
#include <functional>

namespace Contracte {

struct HelpChapter {
    QString id;
    QString emoji;
    QString titlu;
    QString continut;
};

class ChapterCard : public QFrame {
    Q_OBJECT
public:
    // `number` counts from 1; `laCuprins` scrolls back to the contents. The
    // card's object name is "capitol_<id>", the key the help screen scrolls to.
    ChapterCard(const HelpChapter &chapter, int number, std::function<void()> laCuprins, QWidget *parent = nullptr);
};

} // namespace Contracte
