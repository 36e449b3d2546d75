/*
 * Parses the help asset into chapters and builds from them a modal dialog with a clickable table
 * of contents and one card per chapter, all in one scroll area. The constructor reads the chapters
 * once, so contents lines and cards share order and numbering. A contents line passes its chapter
 * id to a lookup by widget object name, and the widget found becomes a clamped scroll value. One
 * animation object drives the scroll bar for all jumps, so a new jump replaces a running one.
 */
#include "modules/contracte/screens/contracte_ghid.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/layouts.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Contracte {

QList<HelpChapter> guideChapters()
{
    QFile f(QStringLiteral(":/assets/help/contracte_ghid.md"));
    // If the asset can't be opened the list is empty, and the dialog still builds, with a heading
    // and no contents lines or cards.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // "## <emoji> <title>", then "<!-- id -->", then the body up to the next chapter.
    QList<HelpChapter> out;
    // Matches a whole trimmed line holding a single token without spaces: "<!-- plata -->" gives
    // "plata", while "<!-- two words -->" doesn't match and stays in the body.
    static const QRegularExpression idLine(QStringLiteral("^<!--\\s*(\\S+)\\s*-->$"));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("## "))) {
            const QString head = line.mid(3).trimmed();
            // The first space splits emoji from title: "📘 Date generale" gives "📘" and "Date
            // generale". With no space the index is -1, and left(-1) and mid(0) both return the
            // whole heading.
            const qsizetype space = head.indexOf(u' ');
            out.append({QString(), head.left(space), head.mid(space + 1), QString()});
            continue;
        }
        // Text before the first heading belongs to no chapter and is dropped; the check also
        // guards the out.last() calls below.
        if (out.isEmpty())
            continue;
        const auto m = idLine.match(line.trimmed());
        // Only the first matching comment sets the id; a later one in the same chapter is kept as
        // body text.
        if (m.hasMatch() && out.last().id.isEmpty()) {
            out.last().id = m.captured(1);
            continue;
        }
        out.last().continut += line + u'\n';
    }
    // Removes the newline added after the last line and blank lines at both ends; those between
    // paragraphs stay.
    for (HelpChapter &c : out)
        c.continut = c.continut.trimmed();
    return out;
}

ContracteGhid::ContracteGhid(QWidget *parent)
    : QDialog(parent)
    , m_scroll(new QScrollArea)
    , m_toc(new QFrame)
    , m_animation(new QPropertyAnimation(this))
{
    setObjectName(QStringLiteral("contracteGhid"));
    setWindowTitle(QStringLiteral("Ghid — Modul Contracte"));
    setModal(true);
    auto *outer = Layouts::vbox(this, {0, 0, 0, 0}, 0);

    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("contracteGhidBara"));
    bar->setStyleSheet(AppTheme::css(QStringLiteral(
        "QFrame#contracteGhidBara { background: {indigo}; } QLabel { color: white; font-size: 15pt; font-weight: bold; }")));
    auto *bl = Layouts::hbox(bar, {16, 8, 8, 8});
    auto *icon = Icons::label(QStringLiteral("help"), AppTheme::white, 24);
    bl->addWidget(icon);
    bl->addWidget(new Label(QStringLiteral("Ghid — Modul Contracte")), 1);
    // Returns the button so that each caller can connect its own slot. The buttons show only an
    // icon, so the tip doubles as the accessible name.
    auto barButton = [bl](const QString &name, const QString &iconName, const QString &tip) {
        auto *b = new QToolButton;
        b->setObjectName(name);
        b->setIcon(Icons::icon(iconName, AppTheme::white));
        b->setIconSize(QSize(22, 22));
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->setAutoRaise(true);
        bl->addWidget(b);
        return b;
    };
    connect(barButton(QStringLiteral("ghidLaCuprins"), QStringLiteral("table"), QStringLiteral("Înapoi la cuprins")),
            &QToolButton::clicked, this, &ContracteGhid::_jumpToTOC);
    connect(barButton(QStringLiteral("ghidInchide"), QStringLiteral("close"), QStringLiteral("Închide")),
            &QToolButton::clicked, this, &QDialog::accept);
    outer->addWidget(bar);

    m_scroll->setObjectName(QStringLiteral("ghidScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ghidPagina"));
    page->setStyleSheet(AppTheme::css(QStringLiteral("QWidget#ghidPagina { background: {surfaceMuted}; }")));
    auto *centre = new QHBoxLayout(page);
    auto *column = new QWidget;
    column->setMaximumWidth(880);
    centre->addStretch();
    // The column takes the available width up to its 880 px maximum; beyond that the two stretches
    // share the remainder and keep it centred.
    centre->addWidget(column, 100);
    centre->addStretch();
    auto *cl = Layouts::vbox(column, {16, 16, 16, 24}, 14);

    const QList<HelpChapter> chapters = guideChapters();
    m_toc->setObjectName(QStringLiteral("ghidCuprins"));
    AppTheme::setRole(m_toc, "card");
    auto *tl = new QVBoxLayout(m_toc);
    auto *th = new QHBoxLayout;
    auto *listIcon = Icons::label(QStringLiteral("table"), AppTheme::indigo, 20);
    th->addWidget(listIcon);
    auto *heading = plainLabel(QStringLiteral("CUPRINS"));
    AppTheme::setRole(heading, "heading");
    th->addWidget(heading, 1);
    tl->addLayout(th);
    auto *line = Layouts::divider();
    tl->addWidget(line);
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        const HelpChapter &c = chapters[i];
        auto *entry = new QPushButton;
        entry->setObjectName(QStringLiteral("ghidLinie_") + c.id);
        entry->setFlat(true);
        entry->setCursor(Qt::PointingHandCursor);
        entry->setAccessibleName(c.titlu);
        auto *el = Layouts::hbox(entry, {8, 4, 8, 4});
        auto *num = plainLabel(QStringLiteral("%1.").arg(i + 1));
        num->setMinimumWidth(28);
        el->addWidget(num);
        auto *emoji = plainLabel(c.emoji);
        emoji->setFont(emojiFont(emoji->font(), 14));
        el->addWidget(emoji);
        auto *title = plainLabel(QString());
        title->setText(c.titlu);
        QFont uf = title->font();
        uf.setUnderline(true);
        title->setFont(uf);
        title->setStyleSheet(AppTheme::css(QStringLiteral("color: {indigo};")));
        el->addWidget(title, 1);
        auto *arrow = Icons::label(QStringLiteral("chevronRight"), AppTheme::indigo, 18);
        el->addWidget(arrow);
        // A push button's size hint comes from its own text, which is empty here, and not from the
        // layout placed inside it, so the row needs an explicit height.
        entry->setMinimumHeight(34);
        // The lambda outlives the constructor's local chapter list, so it holds its own copy of
        // the id.
        const QString id = c.id;
        connect(entry, &QPushButton::clicked, this, [this, id] { _jumpTo(id); });
        tl->addWidget(entry);
    }
    cl->addWidget(m_toc);
    for (qsizetype i = 0; i < chapters.size(); ++i)
        cl->addWidget(new ChapterCard(chapters[i], int(i + 1), [this] { _jumpToTOC(); }));
    auto *closing = new QHBoxLayout;
    closing->addStretch();
    auto *back = new QPushButton(Icons::icon(QStringLiteral("ctrArrowUp"), AppTheme::primary), QStringLiteral("Înapoi la cuprins"));
    back->setObjectName(QStringLiteral("ghidInapoi"));
    AppTheme::setRole(back, "secondary");
    connect(back, &QPushButton::clicked, this, &ContracteGhid::_jumpToTOC);
    closing->addWidget(back);
    auto *done = new QPushButton(Icons::icon(QStringLiteral("check"), AppTheme::white), QStringLiteral("Am înțeles"));
    done->setObjectName(QStringLiteral("ghidAmInteles"));
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    closing->addWidget(done);
    closing->addStretch();
    cl->addLayout(closing);
    // The scroll area takes ownership of the page here, and the jumps reach the page through
    // m_scroll->widget().
    m_scroll->setWidget(page);
    outer->addWidget(m_scroll, 1);

    m_animation->setTargetObject(m_scroll->verticalScrollBar());
    m_animation->setPropertyName("value");
    m_animation->setDuration(350);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
}

int ContracteGhid::targetFor(QWidget *card, double alignment) const
{
    QWidget *content = m_scroll->widget();
    // Measured in the page's coordinates, so the result doesn't depend on the current scroll
    // position. The card must be a descendant of the page.
    const int top = card->mapTo(content, QPoint(0, 0)).y();
    const int wanted = top - int(alignment * m_scroll->viewport()->height());
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // With a card top at 1500, a viewport of 700 and alignment 0.02, wanted is 1500 - 14 = 1486;
    // if the bar's maximum is 1400, the jump ends at 1400.
    return std::clamp(wanted, bar->minimum(), bar->maximum());
}

void ContracteGhid::animateTo(int value)
{
    // Stopping first and starting from the bar's present value lets a jump made during another
    // continue from where the view is, without a leap.
    m_animation->stop();
    m_animation->setStartValue(m_scroll->verticalScrollBar()->value());
    m_animation->setEndValue(value);
    m_animation->start();
}

void ContracteGhid::_jumpTo(const QString &id)
{
    // Depends on the card's object name being "capitol_" plus the id, so the two must change
    // together.
    auto *card = m_scroll->widget()->findChild<QWidget *>(QStringLiteral("capitol_") + id);
    // isVisible() is also false while the dialog itself isn't shown, so a jump requested before
    // opening has no effect.
    if (!card || !card->isVisible())
        return;
    animateTo(targetFor(card, 0.02));
}

void ContracteGhid::_jumpToTOC() { animateTo(targetFor(m_toc, 0.0)); }

ContracteGhid *ContracteGhid::open(QWidget *from)
{
    QWidget *window = from ? from->window() : nullptr;
    auto *g = new ContracteGhid(window);
    // The dialog deletes itself once closed, whether by accept or by the window's close button, so
    // the returned pointer is valid only until then.
    g->setAttribute(Qt::WA_DeleteOnClose);
    if (window)
        g->setGeometry(window->geometry());
    else
        g->resize(1024, 720);
    // Qualified because the static open(QWidget *) hides the base method. It returns at once and
    // makes the dialog modal to its parent window.
    g->QDialog::open();
    return g;
}

} // namespace Contracte
