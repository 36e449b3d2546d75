/*
 * Builds the whole card in the constructor and keeps no member pointers: the widgets go into
 * layouts under the card, which then owns them. After construction the one thing left to happen is
 * the click on the contents button, which runs the callback passed in. The chapter is read once,
 * so a later change to it does not reach the card.
 */
#include "modules/contracte/screens/chapter_card.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/layouts.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace Contracte {

ChapterCard::ChapterCard(const HelpChapter &chapter, int number, std::function<void()> laCuprins, QWidget *parent)
    : QFrame(parent)
{
    // The id is used twice, as object name and in the style selector, and the two must match.
    // Naming the frame in the selector keeps the white background off child frames such as the
    // labels and the divider.
    setObjectName(QStringLiteral("capitol_") + chapter.id);
    setStyleSheet(
        AppTheme::css(QStringLiteral("QFrame#capitol_%1 { background: {white}; border-radius: 10px; }").arg(chapter.id)));
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 30));
    setGraphicsEffect(shadow);
    auto *l = Layouts::vbox(this, {16, 14, 16, 14});
    auto *head = new QHBoxLayout;
    auto *badge = plainLabel(QString::number(number));
    badge->setObjectName(QStringLiteral("capitolNumar"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(28, 28);
    badge->setStyleSheet(AppTheme::css(QStringLiteral("background: {indigoTint}; color: #1A237E; border-radius: 14px; font-weight: bold;")));
    head->addWidget(badge);
    auto *emoji = plainLabel(chapter.emoji);
    emoji->setFont(emojiFont(emoji->font(), 20));
    head->addWidget(emoji);
    auto *title = plainLabel(chapter.titlu);
    title->setObjectName(QStringLiteral("capitolTitlu"));
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("color: #1A237E; font-weight: bold;"));
    head->addWidget(title, 1);
    auto *toc = new QToolButton;
    toc->setObjectName(QStringLiteral("capitolCuprins"));
    toc->setText(QStringLiteral("Cuprins"));
    toc->setIcon(Icons::icon(QStringLiteral("ctrArrowUp"), AppTheme::indigo, 16));
    toc->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toc->setAutoRaise(true);
    // The lambda holds its own copy of the callback, so it outlives the constructor's argument. An
    // empty callback is skipped, because calling an empty std::function throws.
    connect(toc, &QToolButton::clicked, this, [laCuprins] {
        if (laCuprins)
            laCuprins();
    });
    head->addWidget(toc);
    l->addLayout(head);
    auto *line = new QFrame;
    AppTheme::setRole(line, "divider");
    line->setFixedHeight(1);
    l->addWidget(line);
    auto *body = new Label;
    body->setObjectName(QStringLiteral("capitolText"));
    body->setWordWrap(true);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Plain text laid out at 1.6 times the font's height.
    QString html = QStringLiteral("<div style=\"line-height:160%;\">")
                   + chapter.continut.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) + QStringLiteral("</div>");
    // The text was escaped before its newlines became breaks; in the other order the break tags
    // would be escaped too and show up as text.
    body->setTextFormat(Qt::RichText);
    body->setText(html);
    body->setFont(emojiFont(body->font()));
    l->addWidget(body);
}

} // namespace Contracte
