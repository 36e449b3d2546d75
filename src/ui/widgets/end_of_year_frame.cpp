// The frame holds no data of its own: the screen fills the selectors and the
// rows and tells the frame which state to show.
#include "ui/widgets/end_of_year_frame.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/tap_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The keyboard side of a list row: strong focus puts it in the Tab order, and keyPressEvent()
// turns the usual activation keys into the same click() that a caller's slot already listens to.
class ListRow : public TapCard {
public:
    ListRow()
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("listRow"));
        AppTheme::setRole(this, "listRow");
        // The rules match by object name, so renaming the row drops its look. The labels are
        // transparent so that the focus tint of the row shows through them.
        setStyleSheet(AppTheme::css(QStringLiteral("QFrame#listRow { background: white; border: none; border-bottom: 1px solid {divider}; "
                                                   "border-radius: 0; } QFrame#listRow:focus { background: {primaryTint}; } "
                                                   "QLabel { background: transparent; border: none; }")));
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        // Return and Enter are two keys in Qt, the main one and the keypad's. The early return
        // keeps the event accepted, so the key does not travel on to a parent widget; other keys
        // take the base class's way.
        if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            click();
            return;
        }
        TapCard::keyPressEvent(e);
    }
};

// A colour in style sheet form with its own opacity, `alpha` running from 0 to 255. For deepOrange
// and 22 the result is "rgba(230, 74, 25, 22)", about 9% opaque.
QString tint(const QColor &c, int alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

QLabel *caption(const QString &text)
{
    auto *l = new Label(text);
    l->setStyleSheet(AppTheme::css(QStringLiteral("color: {grey}; font-size: 10pt;")));
    return l;
}
} // namespace

// Two status views are nested here. The outer one, m_load, wraps everything below the title bar,
// message bar included; the inner one, m_list, wraps only the pages of the list area. A failed
// list therefore leaves the selectors usable, while the opening load covers them.
EndOfYearFrame::EndOfYearFrame(AppContext &ctx, const QString &objectName, const QString &title, const QColor &accent,
                               const QString &banner, QWidget *parent)
    : QWidget(parent)
    , m_accent(accent)
    , m_appBar(new VelatroAppBar(ctx, title))
    , m_bar(new MessageBar)
    , m_selectors(new QWidget)
    , m_divider(new QFrame)
    , m_classes(new QComboBox)
    , m_progress(new QProgressBar)
    , m_notice(new Label)
    , m_subjectCaption(new Label)
    , m_subjects(new QComboBox)
    , m_listPages(new QStackedWidget)
    , m_hint(new Label)
    , m_rowsHost(new QWidget)
{
    setObjectName(objectName);
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground, true);
    AppTheme::setRole(this, "screenBackground");
    m_appBar->setStyleSheet(QStringLiteral("QFrame#appBar { background: %1; }").arg(accent.name()));
    auto *outer = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    outer->addWidget(m_appBar);

    auto *content = new QWidget;
    auto *cl = Layouts::vbox(content, {16, 10, 16, 0}, 8);
    cl->addWidget(m_bar);

    auto *bannerBox = new QFrame;
    bannerBox->setObjectName(QStringLiteral("infoBanner"));
    // Fill and border are the same accent at two strengths: 22 of 255 for the fill, 90 of 255
    // (about 35%) for the border.
    bannerBox->setStyleSheet(QStringLiteral("QFrame#infoBanner { background: %1; border: 1px solid %2; "
                                            "border-radius: 8px; } QLabel { background: transparent; }")
                                 .arg(tint(accent, 22), tint(accent, 90)));
    auto *bl = Layouts::hbox(bannerBox, {12, 8, 12, 8});
    bl->addWidget(iconLabel(QStringLiteral("info"), accent), 0, Qt::AlignTop);
    auto *bannerText = new Label(banner);
    bannerText->setObjectName(QStringLiteral("bannerText"));
    // Plain text shows characters such as "<" as they are; otherwise QLabel may take a text for
    // rich text. The other labels that show a caller's text set it for the same reason.
    bannerText->setTextFormat(Qt::PlainText);
    bannerText->setWordWrap(true);
    // darker(140) divides the colour's brightness by 1.4, so deepOrange goes from 230 to about 164
    // and stands out against the pale fill.
    bannerText->setStyleSheet(QStringLiteral("color: %1; font-size: 10.5pt;").arg(accent.darker(140).name()));
    bl->addWidget(bannerText, 1);
    cl->addWidget(bannerBox);

    auto *sl = Layouts::vbox(m_selectors, {0, 0, 0, 0}, 4);
    sl->addWidget(caption(QStringLiteral("Clasa")));
    m_classes->setObjectName(QStringLiteral("classSelector"));
    m_classes->setAccessibleName(QStringLiteral("Clasa"));
    m_classes->setPlaceholderText(QStringLiteral("Alegeți clasa"));
    // Strong focus comes by Tab or a click but, unlike Qt::WheelFocus, not by turning the wheel
    // over the box.
    m_classes->setFocusPolicy(Qt::StrongFocus);
    sl->addWidget(m_classes);
    m_progress->setObjectName(QStringLiteral("subjectsProgress"));
    // A range of 0 to 0 makes the bar a busy indicator without a percentage, as the length of the
    // wait is not known.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    m_progress->hide();
    sl->addWidget(m_progress);
    m_notice->setObjectName(QStringLiteral("classNotice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setStyleSheet(AppTheme::css(QStringLiteral("QLabel { background: {warningTint}; color: {warningDark}; border: 1px solid #FFB74D; "
                                                         "border-radius: 6px; padding: 8px; }")));
    m_notice->hide();
    sl->addWidget(m_notice);
    m_subjectCaption->setStyleSheet(AppTheme::css(QStringLiteral("color: {grey}; font-size: 10pt;")));
    sl->addWidget(m_subjectCaption);
    m_subjects->setObjectName(QStringLiteral("subjectSelector"));
    m_subjects->setPlaceholderText(QStringLiteral("Alegeți disciplina"));
    m_subjects->setFocusPolicy(Qt::StrongFocus);
    sl->addWidget(m_subjects);
    // The subject selector stays hidden until the screen asks for it with
    // setSubjectSelectorShown(true).
    setSubjectSelectorShown(false);
    cl->addWidget(m_selectors);

    m_divider->setFrameShape(QFrame::HLine);
    AppTheme::setRole(m_divider, "divider");
    cl->addWidget(m_divider);

    // The list area: nothing, a hint, or the rows.
    m_listPages->addWidget(new QWidget);
    // The order of the addWidget() calls fixes the page numbers used by showNothing(), showHint(),
    // showRows() and hintShown(): 0 is the empty page, 1 this hint, 2 the rows. A page inserted
    // between them would shift those numbers.
    auto *hintPage = new QWidget;
    auto *hl = new QVBoxLayout(hintPage);
    hl->addStretch();
    hl->addWidget(iconLabel(QStringLiteral("school"), AppTheme::textHint, 48), 0, Qt::AlignHCenter);
    m_hint->setObjectName(QStringLiteral("listHint"));
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignCenter);
    AppTheme::setRole(m_hint, "emptyState");
    hl->addWidget(m_hint);
    hl->addStretch();
    m_listPages->addWidget(hintPage);
    auto *scroll = Layouts::scrollArea();
    scroll->setObjectName(QStringLiteral("rowsScroll"));
    AppTheme::setRole(scroll, "transparent");
    // The layout is installed before setWidget(), as QScrollArea requires for its widget to be
    // sized properly. The 8 pixels at the bottom keep the last row off the edge.
    m_rows = Layouts::vbox(m_rowsHost, {0, 0, 0, 8}, 0);
    scroll->setWidget(m_rowsHost);
    m_listPages->addWidget(scroll);
    m_list = new StatusView(m_listPages);
    m_list->setObjectName(QStringLiteral("listArea"));
    // The frame loads nothing itself: a retry is passed on as a signal, and the screen that hears
    // it starts the request and sets the next state.
    connect(m_list, &StatusView::retryRequested, this, &EndOfYearFrame::retryList);
    cl->addWidget(m_list, 1);

    m_load = new StatusView(content);
    m_load->setObjectName(QStringLiteral("loadArea"));
    connect(m_load, &StatusView::retryRequested, this, &EndOfYearFrame::retryLoad);
    outer->addWidget(m_load, 1);

    // The shortcut has the default window context, so it works wherever the focus is in the active
    // window, not just inside the list.
    auto *f5 = new QShortcut(QKeySequence::Refresh, this);
    connect(f5, &QShortcut::activated, this, &EndOfYearFrame::refreshList);
    // Comes last because it uses m_list and the pages built above.
    showNothing();
}

void EndOfYearFrame::showLoading() { m_load->showLoading(); }
void EndOfYearFrame::showLoadError(const QString &text) { m_load->showError(text); }

// With selectors, `hint` is ignored and the list area keeps whatever state it had, so the caller
// chooses that state separately. Without them, the divider goes too and the hint is the only thing
// left under the banner.
void EndOfYearFrame::showBody(bool withSelectors, const QString &hint)
{
    m_load->showContent();
    m_selectors->setVisible(withSelectors);
    m_divider->setVisible(withSelectors);
    if (!withSelectors)
        showHint(hint);
}

void EndOfYearFrame::setSubjectsLoading(bool on) { m_progress->setVisible(on); }

void EndOfYearFrame::setNotice(const QString &text)
{
    m_notice->setText(text);
    m_notice->setVisible(!text.isEmpty());
}

void EndOfYearFrame::setSubjectSelectorShown(bool on)
{
    m_subjectCaption->setVisible(on);
    m_subjects->setVisible(on);
}

// Both steps are needed: showContent() brings the pages back after a progress circle or an error,
// and the index then picks the hint among them.
void EndOfYearFrame::showHint(const QString &text)
{
    m_hint->setText(text);
    m_list->showContent();
    m_listPages->setCurrentIndex(1);
}

void EndOfYearFrame::showNothing()
{
    m_hint->clear();
    m_list->showContent();
    m_listPages->setCurrentIndex(0);
}

void EndOfYearFrame::showListLoading() { m_list->showLoading(); }
void EndOfYearFrame::showListError(const QString &text) { m_list->showError(text); }

// Starts a new list: the old rows are removed first, so the returned layout is empty and the
// caller just appends. Pointers to earlier rows must not be kept past this call.
QVBoxLayout *EndOfYearFrame::showRows()
{
    // takeAt() gives null once the layout is empty, which ends the loop. Deleting a layout item
    // does not delete its widget, so each is released on its own; a stretch or spacer has no
    // widget. deleteLater() waits for the event loop, so a row may be replaced from within its own
    // clicked() handler.
    while (QLayoutItem *it = m_rows->takeAt(0)) {
        if (QWidget *w = it->widget())
            w->deleteLater();
        delete it;
    }
    m_list->showContent();
    m_listPages->setCurrentIndex(2);
    return m_rows;
}

QString EndOfYearFrame::hintText() const { return hintShown() ? m_hint->text() : QString(); }
// The page number alone is not enough: after showHint() and then showListLoading() the index is
// still 1, yet the progress circle is what the user sees. Either status view loading or in error
// therefore counts as no hint.
bool EndOfYearFrame::hintShown() const
{
    return !m_load->isLoading() && !m_load->isError() && !m_list->isLoading() && !m_list->isError()
           && m_listPages->currentIndex() == 1;
}

// A radius of 20 on a fixed square of 40 draws a circle. The fill is written with its alpha, so a
// translucent tint works; the text colour is written without one.
QWidget *EndOfYearFrame::badge(const QString &text, const QColor &fill, const QColor &textColor)
{
    auto *l = new Label(text);
    l->setObjectName(QStringLiteral("rowBadge"));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setFixedSize(40, 40);
    l->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 20px; font-weight: 700; "
                                    "font-size: 11pt; }")
                         .arg(fill.name(QColor::HexArgb), textColor.name()));
    return l;
}

QWidget *EndOfYearFrame::iconBadge(const QString &icon, const QColor &fill, const QColor &iconColor)
{
    auto *l = new Label;
    l->setObjectName(QStringLiteral("rowBadge"));
    l->setAlignment(Qt::AlignCenter);
    l->setFixedSize(40, 40);
    // The icon of 22 pixels leaves 9 free on each side of the 40-pixel circle.
    l->setPixmap(Icons::pixmap(icon, iconColor, 22));
    l->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 20px; }").arg(fill.name(QColor::HexArgb)));
    return l;
}

QWidget *EndOfYearFrame::iconLabel(const QString &icon, const QColor &color, int size)
{
    auto *l = Icons::label(icon, color, size);
    // Two spare pixels on each side: the default size of 24 gives a square of 28.
    l->setFixedSize(size + 4, size + 4);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// `badge` and `trailing` may be null and are then left out. Those given become children of the row
// through its layout and are deleted with it; the row itself has no parent until the caller adds
// it to a layout, such as the one from showRows().
TapCard *EndOfYearFrame::row(QWidget *badge, const QString &title, const QString &subtitle, const QColor &subtitleColor,
                             bool subtitleBold, QWidget *trailing)
{
    auto *r = new ListRow;
    auto *l = Layouts::hbox(r, {12, 8, 12, 8}, 12);
    if (badge)
        l->addWidget(badge);
    auto *texts = Layouts::vbox(nullptr, 2);
    auto *t = new Label(title);
    t->setObjectName(QStringLiteral("rowTitle"));
    t->setTextFormat(Qt::PlainText);
    AppTheme::setRole(t, "itemTitle");
    texts->addWidget(t);
    auto *s = new Label(subtitle);
    s->setObjectName(QStringLiteral("rowSubtitle"));
    s->setTextFormat(Qt::PlainText);
    s->setWordWrap(true);
    s->setStyleSheet(QStringLiteral("color: %1; font-size: 10pt; %2")
                         .arg(subtitleColor.name(), subtitleBold ? QStringLiteral("font-weight: 700;") : QString()));
    s->setVisible(!subtitle.isEmpty());
    texts->addWidget(s);
    // The stretch gives the texts all the spare width, which pushes `trailing` to the right edge.
    l->addLayout(texts, 1);
    if (trailing) {
        // A name the caller has already given is kept; only an unnamed widget gets the common one,
        // the same that trailingText() sets.
        trailing->setObjectName(trailing->objectName().isEmpty() ? QStringLiteral("rowTrailing") : trailing->objectName());
        l->addWidget(trailing);
    }
    return r;
}

QWidget *EndOfYearFrame::trailingText(const QString &text, const QColor &color)
{
    auto *l = new Label(text);
    l->setObjectName(QStringLiteral("rowTrailing"));
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(QStringLiteral("color: %1; font-weight: 700; font-size: 11pt;").arg(color.name()));
    return l;
}
