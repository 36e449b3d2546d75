// The launches tab: the list as a model/view of painted cards (2,000
// launches filter on every keystroke), the dialogs that extend and edit a
// launch, the deletion question, and the witness PDF handed to the
// server-link opener. After every change that succeeds the list is loaded
// anew; a failed load keeps the list it had and says so with a retry.
#include "modules/teste/screens/teste_lansare_screen.h"

#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/teste/screens/teste_common.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/teacher/teacher_nav.h"
#include "ui/theme.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/server_link_dialog.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace TL = TesteLansare;

// --- model ---

void LansariModel::setRows(const TL::Index *index, QList<int> rows, const QSet<qint64> *shownCodes)
{
    // The swap has to sit between begin and end of the reset, because views drop their indexes and
    // their current row there. The index and the set of shown codes are borrowed, not copied: both
    // must outlive the model or be replaced by another call.
    beginResetModel();
    m_index = index;
    m_rows = std::move(rows);
    m_codes = shownCodes;
    endResetModel();
}

int LansariModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

// Goes through two lists: a view row picks a position from m_rows, and that position picks the
// launch in the index. With m_rows = {4, 9}, row 1 gives all()[9]. An invalid QModelIndex has row
// -1 and yields null, so callers pass the result of indexAt() without a check of their own. The
// pointer leads into the index and must not be kept across a reload.
const Trimitere *LansariModel::at(int row) const
{
    if (!m_index || row < 0 || row >= m_rows.size())
        return nullptr;
    return &m_index->all()[m_rows[row]];
}

QVariant LansariModel::data(const QModelIndex &index, int role) const
{
    const Trimitere *t = at(index.row());
    if (!t)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return TL::titluAfisat(*t);
    // Tells just whether the code is revealed. The set belongs to the screen, so a toggle there is
    // seen here without a new setRows().
    case CodeShownRole:
        return m_codes && m_codes->contains(t->id);
    default:
        return {};
    }
}

// --- card geometry ---

namespace {
void paintIcon(QPainter &p, const QString &name, const QRect &r, const QColor &c)
{
    p.drawPixmap(r, Icons::pixmap(name, c, r.width()));
}

struct BadgeSpec {
    QString text;
    QString icon;
    QColor color;
};

// The order is fixed: students, papers, then the code and the PDF if the launch has them. layout()
// and paint() each call this and pair the results by position, so both must pass the same
// codeShown, or text and rectangle no longer match.
QList<BadgeSpec> badgesOf(const Trimitere &t, bool codeShown)
{
    QList<BadgeSpec> b{{FormatRo::count(t.nrDestinatari, QStringLiteral("elev"), QStringLiteral("elevi")),
                        QStringLiteral("lansPeople"), AppTheme::blue},
                       {FormatRo::count(t.nrLucrariTrimise, QStringLiteral("lucrare"), QStringLiteral("lucrări")),
                        QStringLiteral("check"), AppTheme::success}};
    const QString parola = t.parola.value_or(QString());
    // The mask is six bullets whatever the length of the code, so the width of the badge does not
    // give the length away.
    if (!parola.isEmpty())
        b.push_back({QStringLiteral("Parolă: ") + (codeShown ? parola : QString(6, QChar(0x2022))),
                     QStringLiteral("lock"), AppTheme::warning});
    if (!t.pdfMartor.value_or(QString()).isEmpty())
        b.push_back({QStringLiteral("PDF martor"), QStringLiteral("pdf"), AppTheme::error});
    return b;
}

// Works on a copy of the font. The sizes used for measuring in layout() (9.5 bold for badges, 10
// bold for buttons) must stay the same as those set in paint(), or texts no longer fit their
// boxes.
QFont sized(QFont f, qreal pt, bool bold = false)
{
    f.setPointSizeF(pt);
    f.setBold(bold);
    return f;
}

struct ButtonSpec {
    QString text;
    QString icon;
    QColor color;
};
// Shared by layout() and paint(), so the text that is measured is also the text that is drawn.
const ButtonSpec kEdit{QStringLiteral("Editează"), QStringLiteral("lansEdit"), AppTheme::blue};
const ButtonSpec kExtend{QStringLiteral("Prelungește"), QStringLiteral("lansTimer"), AppTheme::success};
const ButtonSpec kDelete{QStringLiteral("Șterge"), QStringLiteral("lansDelete"), AppTheme::error};
} // namespace

// Computes the rectangles of one card from its arguments alone. paint() and the click handling
// both call it, which keeps what is drawn and what can be clicked in the same place. For a row 600
// wide starting at x = 0, the card is 596 wide from x = 2, the inner area 568 wide from x = 16,
// and the title 500 wide from x = 60.
LansareCard LansareCard::layout(const QRect &rect, const Trimitere &t, bool codeShown, const QFont &font)
{
    LansareCard c;
    c.card = rect.adjusted(2, 0, -2, -LansariDelegate::kGap);
    const QRect in = c.card.adjusted(14, 12, -14, -10);
    c.icon = QRect(in.left(), in.top() + 2, 32, 32);
    // The 44 on the left is the 32 px state circle and a 12 px gap; the 24 on the right keeps the
    // title clear of the chevron.
    c.title = QRect(in.left() + 44, in.top(), in.width() - 44 - 24, 40);
    c.chestionar = QRect(c.title.left(), c.title.bottom() + 2, c.title.width(), 20);
    c.window = QRect(c.title.left(), c.chestionar.bottom() + 2, c.title.width(), 20);
    const QFontMetrics fm(sized(font, 9.5, true));
    int x = c.title.left();
    // Counted from the top of the card, the title starts at 12, the questionnaire line at 53, the
    // time window at 74, the badges at 99 and the buttons at 131, ending at 160. These heights do
    // not depend on the text, and kHeight must leave room for them when an offset changes.
    const int y = c.window.bottom() + 6;
    const QList<BadgeSpec> bs = badgesOf(t, codeShown);
    for (int i = 0; i < bs.size(); ++i) {
        // The extra 34 px are the 28 that paint() leaves for the icon and the 6 it leaves on the
        // right.
        const QRect r(x, y, fm.horizontalAdvance(bs[i].text) + 34, 24);
        int kind = i;
        // From the third badge on, the position does not tell the kind: a launch without a code
        // but with a PDF has the PDF at position 2. The icon decides, so that badge still gets
        // kind 3 and a click on it opens the PDF.
        if (i >= 2)
            kind = bs[i].icon == QLatin1String("lock") ? 2 : 3;
        c.badges.push_back({r, kind});
        if (kind == 2)
            c.code = r;
        if (kind == 3)
            c.pdf = r;
        // QRect::right() is the last pixel inside, so adding 8 leaves 7 free pixels. A badge at x
        // = 60 that is 100 wide ends at 159 and the next one starts at 167.
        x = r.right() + 8;
    }
    const QFontMetrics bm(sized(font, 10, true));
    const int by = y + 32;
    int bx = c.title.left();
    const auto place = [&](const ButtonSpec &b) {
        const QRect r(bx, by, bm.horizontalAdvance(b.text) + 40, 30);
        bx = r.right() + 10;
        return r;
    };
    c.edit = place(kEdit);
    // An expired launch keeps a null rectangle here, which hit() and paint() both test for, and
    // the delete button moves left into the free place.
    if (t.esteActiva)
        c.extend = place(kExtend);
    c.del = place(kDelete);
    return c;
}

// Expects a point in the same coordinates as the rectangle given to layout(). None stands for the
// body of the card and for a point outside it alike, so the caller has to test the card rectangle
// first.
LansareCard::Hit LansareCard::hit(const QPoint &p) const
{
    if (!code.isNull() && code.contains(p))
        return Code;
    if (!pdf.isNull() && pdf.contains(p))
        return Pdf;
    if (edit.contains(p))
        return Edit;
    if (!extend.isNull() && extend.contains(p))
        return Extend;
    if (del.contains(p))
        return Delete;
    return card.contains(p) ? None : None;
}

// The height is the same for every row and includes the gap, which layout() takes off again at the
// bottom. The width of 1 asks for nothing, since a vertical list stretches its rows to the
// viewport.
QSize LansariDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(1, kHeight + kGap);
}

void LansariDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Reads the launch straight from the model, so the view must show a LansariModel itself. With
    // a proxy model in between, the cast gives null and nothing is painted.
    const auto *model = qobject_cast<const LansariModel *>(index.model());
    const Trimitere *t = model ? model->at(index.row()) : nullptr;
    if (!t)
        return;
    const LansareCard c = LansareCard::layout(option.rect, *t, index.data(LansariModel::CodeShownRole).toBool(), option.font);
    // The view uses one painter for its rows, so pen, brush, font and render hints must be put
    // back at the end.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half pixel inset puts the 1 px outline on whole pixels; without it the antialiased line
    // would blur over two.
    path.addRoundedRect(QRectF(c.card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p->fillPath(path, t->esteActiva ? AppTheme::successTint : AppTheme::white);
    const bool focused = option.state & QStyle::State_HasFocus;
    p->setPen(QPen(focused ? AppTheme::primary : AppTheme::divider, focused ? 2 : 1));
    p->drawPath(path);

    // State: a green "play" circle or a grey "stop" one.
    const QColor st = t->esteActiva ? AppTheme::success : AppTheme::grey;
    p->setPen(Qt::NoPen);
    p->setBrush(st);
    p->drawEllipse(c.icon);
    p->setBrush(AppTheme::white);
    const QPointF m = QRectF(c.icon).center();
    // The three points average to x = -0.33, so the triangle looks centred in the circle although
    // it reaches 7 px to the right and just 4 to the left.
    if (t->esteActiva)
        p->drawPolygon(QPolygonF({m + QPointF(-4, -7), m + QPointF(-4, 7), m + QPointF(7, 0)}));
    else
        p->drawRect(QRectF(m.x() - 5.5, m.y() - 5.5, 11, 11));

    p->setFont(sized(option.font, 12, true));
    p->setPen(AppTheme::text);
    const QFontMetrics tm(p->font());
    const QString title = TL::titluAfisat(*t);
    QString shown = title;
    // The title may wrap onto two lines, and elidedText() knows a single width, so the limit is
    // twice the line less 20 px for the space lost where a word wraps. With a title 500 wide, a
    // text is cut once it is longer than 980.
    if (tm.horizontalAdvance(title) > c.title.width() * 2 - 20)
        shown = tm.elidedText(title, Qt::ElideRight, c.title.width() * 2 - 20);
    p->drawText(c.title, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, shown);
    paintIcon(*p, QStringLiteral("lansChevron"), QRect(c.card.right() - 34, c.card.top() + 16, 22, 22), AppTheme::textHint);

    p->setFont(sized(option.font, 10));
    p->setPen(AppTheme::textBody);
    const QFontMetrics lm(p->font());
    p->drawText(c.chestionar, Qt::AlignLeft | Qt::AlignVCenter,
                lm.elidedText(QStringLiteral("Chestionar: ") + t->chestionarTitlu, Qt::ElideRight, c.chestionar.width()));
    paintIcon(*p, QStringLiteral("lansClock"), QRect(c.window.left(), c.window.top() + 2, 16, 16), AppTheme::textSecondary);
    p->drawText(c.window.adjusted(22, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                TL::fmtDt(t->incepeLa) + QStringLiteral(" — ") + TL::fmtDt(t->expiraLa));

    // Must be built with the same code state as the layout above, because the loop joins the two
    // lists by position.
    const QList<BadgeSpec> bs = badgesOf(*t, index.data(LansariModel::CodeShownRole).toBool());
    p->setFont(sized(option.font, 9.5, true));
    for (int i = 0; i < bs.size() && i < c.badges.size(); ++i) {
        const QRect r = c.badges[i].first;
        // Alpha 30 of 255 gives the background about 12 percent of the colour used for the text
        // and icon.
        QColor tint = bs[i].color;
        tint.setAlpha(30);
        p->setPen(Qt::NoPen);
        p->setBrush(tint);
        p->drawRoundedRect(r, 12, 12);
        paintIcon(*p, bs[i].icon, QRect(r.left() + 8, r.top() + 4, 16, 16), bs[i].color);
        p->setPen(bs[i].color);
        p->drawText(r.adjusted(28, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, bs[i].text);
    }

    p->setFont(sized(option.font, 10, true));
    const auto button = [&](const QRect &r, const ButtonSpec &b) {
        // A null rectangle means the layout left the button out, as it does with extending an
        // expired launch.
        if (r.isNull())
            return;
        p->setPen(QPen(b.color, 1));
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        paintIcon(*p, b.icon, QRect(r.left() + 10, r.top() + 7, 16, 16), b.color);
        p->drawText(r.adjusted(30, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, b.text);
    };
    button(c.edit, kEdit);
    button(c.extend, kExtend);
    button(c.del, kDelete);
    p->restore();
}

// --- the tab ---

TesteLansareScreen::TesteLansareScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_stack(new QStackedWidget)
    , m_bar(new MessageBar)
    , m_search(new QLineEdit)
    , m_count(new Label)
    , m_list(new QListView)
    , m_empty(new Label)
    , m_model(new LansariModel(this))
{
    setObjectName(QStringLiteral("testeLansareScreen"));
    auto *outer = Layouts::vbox(this, {0, 0, 0, 0});
    outer->addWidget(m_stack);

    // The spinner is page 0 and the content page 1. loadTask() switches by these numbers, so the
    // order of the two addWidget() calls matters.
    auto *loading = spinnerPage(36);
    m_stack->addWidget(loading);

    auto *content = new QWidget;
    auto *l = Layouts::vbox(content, {16, 12, 16, 12}, 8);
    l->addWidget(m_bar);

    m_search->setObjectName(QStringLiteral("lansareSearch"));
    m_search->setPlaceholderText(QStringLiteral("Caută după titlu, chestionar..."));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(Icons::icon(QStringLiteral("search"), AppTheme::textSecondary, 18), QLineEdit::LeadingPosition);
    connect(m_search, &QLineEdit::textChanged, this, [this] { _applyFilters(); });
    l->addWidget(m_search);

    // A failed load keeps the list and says so, with a retry.
    m_errorRow = new QWidget;
    m_errorRow->setObjectName(QStringLiteral("lansareLoadError"));
    auto *er = Layouts::hbox(m_errorRow, {0, 0, 0, 0});
    m_errorText = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {error};")), QStringLiteral("lansareLoadErrorText"));
    m_errorText->setWordWrap(true);
    er->addWidget(m_errorText, 1);
    auto *retry = new QPushButton(QStringLiteral("Reîncearcă"));
    retry->setObjectName(QStringLiteral("lansareRetry"));
    AppTheme::setRole(retry, "secondary");
    connect(retry, &QPushButton::clicked, this, [this] { _load(); });
    er->addWidget(retry);
    m_errorRow->hide();
    l->addWidget(m_errorRow);

    m_chipRow = new QWidget;
    auto *cr = Layouts::hbox(m_chipRow, {0, 0, 0, 0});
    const std::pair<const char *, const char *> keys[] = {{"toate", "Toate"}, {"active", "Active"}, {"expirate", "Expirate"}};
    // The key is what the index filter receives as the state, the label is what the user reads.
    // The chip whose key equals the starting value of m_stare is drawn as selected.
    for (const auto &[key, label] : keys) {
        const QString k = QString::fromLatin1(key);
        auto *chip = new ChoiceChip(QString::fromUtf8(label), AppTheme::primary, k == m_stare);
        chip->setObjectName(QStringLiteral("lansareChip_") + k);
        connect(chip, &QPushButton::clicked, this, [this, k] { setStateFilter(k); });
        m_chips.push_back({k, chip});
        cr->addWidget(chip);
    }
    cr->addStretch();
    m_count->setObjectName(QStringLiteral("lansareCount"));
    AppTheme::setRole(m_count, "secondaryText");
    cr->addWidget(m_count);
    l->addWidget(m_chipRow);

    m_list->setObjectName(QStringLiteral("lansareList"));
    m_list->setModel(m_model);
    // A view does not take ownership of its delegate, so the list is given as the parent that
    // destroys it.
    m_list->setItemDelegate(new LansariDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setMouseTracking(true);
    AppTheme::setRole(m_list, "transparent");
    // Both filters are needed: mouse events of an item view arrive at its viewport, key events at
    // the view itself.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QListView::customContextMenuRequested, this, [this](const QPoint &pos) {
        // On empty space indexAt() gives an invalid index, at() returns null for it, and no menu
        // opens.
        const QModelIndex i = m_list->indexAt(pos);
        const Trimitere *t = m_model->at(i.row());
        if (!t)
            return;
        const int row = i.row();
        QMenu menu(this);
        // The menu goes through activate() with the same hits as the mouse, so both ways run the
        // same code. It also makes the actions painted inside the card reachable without aiming at
        // them. None is the hit that opens the results.
        menu.addAction(QStringLiteral("Rezultate"), this, [this, row] { activate(row, LansareCard::None); });
        menu.addAction(QStringLiteral("Editează"), this, [this, row] { activate(row, LansareCard::Edit); });
        if (t->esteActiva)
            menu.addAction(QStringLiteral("Prelungește"), this, [this, row] { activate(row, LansareCard::Extend); });
        if (!t->parola.value_or(QString()).isEmpty())
            menu.addAction(QStringLiteral("Arată / ascunde parola"), this,
                           [this, row] { activate(row, LansareCard::Code); });
        if (!t->pdfMartor.value_or(QString()).isEmpty())
            menu.addAction(QStringLiteral("PDF martor"), this, [this, row] { activate(row, LansareCard::Pdf); });
        menu.addAction(QStringLiteral("Șterge"), this, [this, row] { activate(row, LansareCard::Delete); });
        menu.exec(m_list->viewport()->mapToGlobal(pos));
    });
    l->addWidget(m_list, 1);

    m_empty->setObjectName(QStringLiteral("lansareEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setTextFormat(Qt::PlainText);
    AppTheme::setRole(m_empty, "emptyState");
    l->addWidget(m_empty, 1);

    auto *launch = new QPushButton(Icons::icon(QStringLiteral("send"), Qt::white, 18), QStringLiteral("Lansează chestionar"));
    launch->setObjectName(QStringLiteral("lansareNoua"));
    AppTheme::setRole(launch, "success");
    launch->setMinimumHeight(42);
    connect(launch, &QPushButton::clicked, this, [this] { _creazaLansare(); });
    l->addWidget(launch);
    m_stack->addWidget(content);

    // Runs before the first load, so the model already points at the index and the code set, and
    // the count and the empty text are filled in.
    _applyFilters();
    _load();
}

// The filtering follows from textChanged, which QLineEdit sends when the text differs from the old
// one.
void TesteLansareScreen::setSearch(const QString &text) { m_search->setText(text); }

void TesteLansareScreen::setStateFilter(const QString &key)
{
    m_stare = key;
    // Chips show their selection through their own look: rebuild them.
    auto *row = static_cast<QHBoxLayout *>(m_chipRow->layout());
    // The entries are bound by reference, so assigning the fresh chip at the end of the loop body
    // updates m_chips itself.
    for (auto &[k, chip] : m_chips) {
        auto *fresh = new ChoiceChip(chip->text(), AppTheme::primary, k == key);
        fresh->setObjectName(chip->objectName());
        // A plain copy for the lambda, which lives as long as the new chip and must not depend on
        // the list entry.
        const QString kk = k;
        connect(fresh, &QPushButton::clicked, this, [this, kk] { setStateFilter(kk); });
        // The layout hands back the item it held for the old chip.
        delete row->replaceWidget(chip, fresh);
        // This usually runs inside the clicked signal of one of these chips. Deleting it directly
        // would destroy the sender while it is still emitting, so the deletion waits for the event
        // loop.
        chip->deleteLater();
        chip = fresh;
    }
    _applyFilters();
}

// The one place that brings the model, the count and the empty text in line with the search, the
// state chip and the index. The positions in m_shown hold for the present content of m_index, so
// this has to run again after each reset of the index.
void TesteLansareScreen::_applyFilters()
{
    m_shown = m_index.filter(m_search->text(), m_stare);
    m_model->setRows(&m_index, m_shown, &m_codes);
    m_count->setText(FormatRo::count(m_shown.size(), QStringLiteral("lansare"), QStringLiteral("lansări")));
    const bool none = m_shown.isEmpty();
    m_list->setVisible(!none);
    m_empty->setVisible(none);
    // An index with no launches invites the user to send one; an index whose launches are all
    // filtered out just says that none was found.
    if (m_index.all().isEmpty())
        m_empty->setText(QStringLiteral("Nicio lansare.\nApasă „Lansează\" pentru a trimite un chestionar."));
    else
        m_empty->setText(QStringLiteral("Nicio lansare găsită."));
}

// Shows the spinner, waits for the answer, then updates the index, the error row and the filtered
// list in one go. The search text and the state chip are not touched, so they still apply to the
// new list.
QCoro::Task<void> TesteLansareScreen::loadTask()
{
    m_loading = true;
    m_stack->setCurrentIndex(0);
    auto request = LatestRequest::guard(this, &m_loads, Teste::chestionare(m_ctx),
                                        [](const ChestionareApiService &s) { return s.getTrimiteri(); });
    const auto r = co_await std::move(request);
    // Without a result nothing below runs, so this call leaves the spinner and m_loading as it set
    // them.
    if (!r)
        co_return;
    m_loading = false;
    if (r->ok()) {
        // From here until _applyFilters() the model still holds rows of the old list. Nothing may
        // suspend or enter an event loop in between, or the view could paint with positions that
        // no longer fit.
        m_index.reset(*r->value);
        m_codes.clear(); // a revealed code is masked again by a new load
        m_errorRow->hide();
    } else {
        // The index and the revealed codes stay as they were, so the old list comes back under the
        // message.
        m_errorText->setText(QStringLiteral("Lansările nu s-au putut încărca: ") + r->failure);
        m_errorRow->show();
    }
    _applyFilters();
    m_stack->setCurrentIndex(1);
}

// remove() returns false when the id was not in the set, and then it is inserted: the first call
// for an id reveals the code, the second masks it again. The repaint is needed because the badge
// changes its width and moves the PDF badge beside it.
void TesteLansareScreen::toggleCode(qint64 id)
{
    if (!m_codes.remove(id))
        m_codes.insert(id);
    m_model->codesChanged();
    m_list->viewport()->update();
}

// Mouse, keyboard and context menu all end here. A row that does not exist, such as -1 when the
// list has no current row, is ignored.
void TesteLansareScreen::activate(int row, LansareCard::Hit hit)
{
    const Trimitere *p = m_model->at(row);
    if (!p)
        return;
    // p leads into the index, which a reload fills anew. The copy keeps the launch valid for
    // whatever the action does.
    const Trimitere t = *p;
    switch (hit) {
    case LansareCard::Code:
        toggleCode(t.id);
        break;
    case LansareCard::Pdf:
        _openPdf(t.pdfMartor.value_or(QString()));
        break;
    case LansareCard::Edit:
        _editeazaTriimitere(t);
        break;
    case LansareCard::Extend:
        if (t.esteActiva)
            _prelungeste(t);
        break;
    case LansareCard::Delete:
        _stergeTriimitere(t);
        break;
    case LansareCard::None:
        _deschideRezultate(t);
        break;
    }
}

// Returning true ends the event here, returning false lets the list handle it as usual. A left
// click acts on release, and the layout is computed again from the row's present rectangle, so
// scrolling and resizing need no stored positions.
bool TesteLansareScreen::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_list->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(e);
        if (me->button() != Qt::LeftButton)
            return false;
        const QModelIndex i = m_list->indexAt(me->position().toPoint());
        const Trimitere *t = m_model->at(i.row());
        if (!t)
            return false;
        // The rectangle, the code state and the font must equal those paint() worked with, since
        // the badge and button widths come from them.
        const LansareCard c = LansareCard::layout(m_list->visualRect(i), *t, m_codes.contains(t->id), m_list->font());
        // The row is larger than the card: a click in the gap below it or in the 2 px at its sides
        // belongs to no launch.
        if (!c.card.contains(me->position().toPoint()))
            return false;
        activate(i.row(), c.hit(me->position().toPoint()));
        return true;
    }
    if (o == m_list && e->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(e);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            // Enter does what a click on the body of the card does.
            activate(m_list->currentIndex().row(), LansareCard::None);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TesteLansareScreen::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F5) {
        _load();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Opens the form and leaves a callback for its closing. The callback may run after this tab is
// gone, hence the guarded pointer.
void TesteLansareScreen::_creazaLansare()
{
    QVariantMap extra;
    QPointer<TesteLansareScreen> self(this);
    extra.insert(Router::keyOnClosed, QVariant::fromValue(ScreenClosed{[self](const QVariant &v) {
                     const QVariantMap m = v.toMap();
                     // A form closed without a launch gives a map without this key, which reads as
                     // false, so neither message nor reload follows.
                     if (!self || !m.value(QStringLiteral("lansat")).toBool())
                         return;
                     self->m_bar->showSuccess(m.value(QStringLiteral("mesaj")).toString(), 4000);
                     self->_load();
                 }}));
    TeacherNav::openModule(Teste::keyLansareNoua, extra);
}

void TesteLansareScreen::_deschideRezultate(const Trimitere &t)
{
    QVariantMap extra;
    extra.insert(QStringLiteral("trimitereId"), QVariant::fromValue(t.id));
    extra.insert(QStringLiteral("tipChestionar"), t.tipChestionar);
    extra.insert(QStringLiteral("titlu"), t.titluAfisat);
    extra.insert(QStringLiteral("chestionarTitlu"), t.chestionarTitlu);
    extra.insert(QStringLiteral("esteActiva"), t.esteActiva);
    TeacherNav::openModule(Teste::keyRezultate, extra);
}

// The common path of extending, editing and deleting: send, let DialogSave deal with the answer,
// then confirm and reload. The parameters come by value because the coroutine goes on after the
// caller has returned. The dialog is held by a guarded pointer, as the user may close it while the
// request runs.
QCoro::Task<void> TesteLansareScreen::writeTask(std::function<QCoro::Task<void>(const ChestionareApiService &)> call,
                                                QString success, QPointer<QDialog> from)
{
    // The null stands where loadTask() passes &m_loads, so a write is not counted among the loads.
    auto request = LatestRequest::guard(this, nullptr, Teste::chestionare(m_ctx),
                                        [call = std::move(call)](const ChestionareApiService &s) { return call(s); });
    const auto r = co_await std::move(request);
    // Whatever does not pass this test ends here, with no success message and no reload.
    if (!r || !DialogSave::answer(from, m_bar, *r))
        co_return;
    m_bar->showSuccess(success, 4000);
    _load();
}

void TesteLansareScreen::_prelungeste(const Trimitere &t)
{
    QPointer<TesteLansareScreen> self(this);
    // The dialog stays open while the callback works, so every way out of it with a live screen
    // must give the dialog an answer: either finished() or writeTask(), which receives the dialog.
    lansarePrelungireDialog(this, t, [self, t](QDialog *d, int minute) {
        if (!self)
            return;
        const std::optional<QString> end = TL::prelungire(t.expiraLa, minute);
        // An expiry that cannot be read gives no new end. The text is shown in the dialog as it
        // came and no request is sent.
        if (!end) {
            DialogSave::finished(d, QStringLiteral("Data de expirare nu poate fi citită: ") + t.expiraLa);
            return;
        }
        // Plain copies for the inner lambda, which the coroutine calls on its own.
        const qint64 id = t.id;
        const QString e = *end;
        self->writeTask([id, e](const ChestionareApiService &s) { return s.prelungesteTriimitere(id, e); },
                        QStringLiteral("Prelungit cu ") + FormatRo::count(minute, QStringLiteral("minut"), QStringLiteral("minute")),
                        d);
    });
}

void TesteLansareScreen::_editeazaTriimitere(const Trimitere &t)
{
    QPointer<TesteLansareScreen> self(this);
    const qint64 id = t.id;
    // The dialog decides which fields go into changes; this method just passes them on with the
    // id.
    lansareEditDialog(this, t, [self, id](QDialog *d, json::object changes) {
        if (!self)
            return;
        self->writeTask([id, changes](const ChestionareApiService &s) { return s.editTriimitere(id, changes); },
                        QStringLiteral("Lansare actualizată"), d);
    });
}

void TesteLansareScreen::_stergeTriimitere(const Trimitere &t)
{
    QPointer<TesteLansareScreen> self(this);
    const qint64 id = t.id;
    // The request leaves from the last lambda, after the question is confirmed. It captures the id
    // alone, so a reload behind the question does not matter.
    Dialogs::ask(this, QStringLiteral("lansareStergeDialog"), QStringLiteral("Șterge lansarea?"),
                 QStringLiteral("Lansarea „") + TL::titluAfisat(t)
                     + QStringLiteral("\" va fi ștearsă definitiv, împreună cu toate lucrările elevilor și fișierele PDF asociate."),
                 QStringLiteral("Șterge"), true, [self, id] {
                     if (self)
                         self->writeTask([id](const ChestionareApiService &s) { return s.deleteTriimitere(id); },
                                         QStringLiteral("Lansare ștearsă"));
                 });
}

void TesteLansareScreen::_openPdf(const QString &link)
{
    // activate() turns a missing PDF into an empty link, and that stops here.
    if (link.isEmpty())
        return;
    pdfTask(link);
}

// The link comes by value, since a reference to the caller's string could dangle once the
// coroutine suspends.
QCoro::Task<void> TesteLansareScreen::pdfTask(QString link)
{
    // The opener itself shows "Link PDF" for a refused or failed link.
    co_await ServerLink::open(this, m_ctx.api().server(), link);
}

// --- dialogs ---

namespace {
// Hands back the dialog and, through body, the layout to fill. The dialog deletes itself on
// closing, so code that outlives it needs a QPointer.
QDialog *baseDialog(QWidget *parent, const QString &name, const QString &title, QVBoxLayout *&body)
{
    QDialog *d = Dialogs::frame(parent, name, title, body, 440, 10, QStringLiteral("lansEdit"), AppTheme::primary,
                                QMargins(20, 18, 20, 14));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setModal(true);
    return d;
}

// Adds the cancel and confirm row. Cancel is already connected; the confirm button is returned
// unconnected, for the caller to attach its own action.
QPushButton *addButtons(QDialog *d, QVBoxLayout *body, const QString &cancel, const QString &ok, const QString &okName)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *c = new QPushButton(cancel);
    c->setObjectName(d->objectName() + QStringLiteral("Cancel"));
    AppTheme::setRole(c, "secondary");
    // Otherwise cancel could become the default button on focus and take the Enter key from the
    // confirm button.
    c->setAutoDefault(false);
    QObject::connect(c, &QPushButton::clicked, d, &QDialog::reject);
    row->addWidget(c);
    auto *o = new QPushButton(ok);
    o->setObjectName(okName);
    o->setDefault(true);
    row->addWidget(o);
    body->addLayout(row);
    return o;
}
} // namespace

QDialog *lansarePrelungireDialog(QWidget *parent, const Trimitere &t, std::function<void(QDialog *, int)> onChosen)
{
    QVBoxLayout *body = nullptr;
    QDialog *d = baseDialog(parent, QStringLiteral("lansarePrelungireDialog"), QStringLiteral("Prelungește timpul"), body);
    d->setMinimumWidth(760);
    body->addWidget(plainLabel(QStringLiteral("Expira la: ") + TL::fmtDt(t.expiraLa), QString(), QStringLiteral("prelungireExpira")));
    body->addWidget(plainLabel(QStringLiteral("Adaugă minute:")));
    auto *chips = new QHBoxLayout;
    // open() returns at once and the lambdas run later, when the locals of this function are gone.
    // The shared pointers keep the choice and the button list alive for the chips and the confirm
    // button together.
    auto chosen = std::make_shared<int>(TL::kPasImplicit);
    auto buttons = std::make_shared<QList<QPushButton *>>();
    for (int m : TL::kPasi) {
        auto *b = new QPushButton(QStringLiteral("+") + QString::number(m) + QStringLiteral(" min"));
        b->setObjectName(QStringLiteral("prelungire_") + QString::number(m));
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setChecked(m == *chosen);
        AppTheme::setRole(b, "chip");
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 52);
        QObject::connect(b, &QPushButton::clicked, d, [b, m, chosen, buttons] {
            *chosen = m;
            // A checkable button flips itself on a click, so a second click on the chosen chip
            // would switch it off. Setting the state of all chips again keeps exactly the clicked
            // one checked.
            for (QPushButton *o : *buttons)
                o->setChecked(o == b);
        });
        buttons->push_back(b);
        chips->addWidget(b);
    }
    body->addLayout(chips);
    QPushButton *ok = addButtons(d, body, QStringLiteral("Anulează"), QStringLiteral("Prelungește"), QStringLiteral("prelungireOk"));
    QObject::connect(ok, &QPushButton::clicked, d, [d, ok, chosen, onChosen] {
        const int m = *chosen;
        // Must come before onChosen(), which can call finished() straight away when the expiry
        // cannot be read. The other way round, the dialog would be put into its saving state after
        // the answer.
        DialogSave::started(d, ok);
        onChosen(d, m);
    });
    d->open();
    return d;
}

// Builds the form from a launch and hands the edited fields to onSave. Whether the launch has
// started is decided once, on opening, and holds until the dialog closes.
QDialog *lansareEditDialog(QWidget *parent, const Trimitere &t, std::function<void(QDialog *, json::object)> onSave)
{
    const QDateTime now = TL::wallNow();
    const QDateTime readStart = TL::parseDt(t.incepeLa);
    const QDateTime readEnd = TL::parseDt(t.expiraLa);
    const bool started = !readStart.isValid() || readStart < now;
    auto start = std::make_shared<QDateTime>(readStart.isValid() ? readStart : now);
    // This fallback reaches the server just when the start is readable and still ahead but the end
    // is not.
    auto end = std::make_shared<QDateTime>(readEnd.isValid() ? readEnd : now.addSecs(TL::kSaptamana));

    QVBoxLayout *body = nullptr;
    QDialog *d = baseDialog(parent, QStringLiteral("lansareEditDialog"), QStringLiteral("Editează lansarea"), body);
    auto *titlu = new QLineEdit(t.titluAfisat);
    titlu->setObjectName(QStringLiteral("editTitlu"));
    body->addWidget(plainLabel(QStringLiteral("Titlu afișat")));
    body->addWidget(titlu);
    auto *nota = new QPlainTextEdit(t.notaProfesor.value_or(QString()));
    nota->setObjectName(QStringLiteral("editNota"));
    nota->setTabChangesFocus(true);
    nota->setFixedHeight(nota->fontMetrics().lineSpacing() * 2 + 16);
    body->addWidget(plainLabel(QStringLiteral("Notă profesor")));
    body->addWidget(nota);
    body->addWidget(plainLabel(QStringLiteral("Parolă")));
    auto *codeRow = new QHBoxLayout;
    auto *parola = new QLineEdit(t.parola.value_or(QString()));
    parola->setObjectName(QStringLiteral("editParola"));
    parola->setEchoMode(QLineEdit::Password);
    codeRow->addWidget(parola, 1);
    auto *reveal = new QToolButton;
    reveal->setObjectName(QStringLiteral("editParolaReveal"));
    reveal->setCheckable(true);
    reveal->setIcon(Icons::icon(QStringLiteral("eye"), AppTheme::textSecondary, 18));
    reveal->setToolTip(QStringLiteral("Arată parola"));
    QObject::connect(reveal, &QToolButton::toggled, parola,
                     [parola](bool on) { parola->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
    codeRow->addWidget(reveal);
    body->addLayout(codeRow);
    if (!started) {
        auto *dates = new QHBoxLayout;
        const auto dateButton = [&](const QString &name, const QString &label, std::shared_ptr<QDateTime> value) {
            auto *b = new QPushButton(label + value->toString(QStringLiteral("dd.MM HH:mm")));
            b->setObjectName(name);
            AppTheme::setRole(b, "secondary");
            b->setAutoDefault(false);
            // Captures by value, since dateButton and its arguments are gone when the click comes.
            // The range runs from the day the dialog was opened to TL::kAn seconds later.
            QObject::connect(b, &QPushButton::clicked, b, [b, label, value, d, now] {
                const std::optional<QDateTime> picked = Dialogs::pickDateTime(d, *value, now.date(),
                                                                              now.addSecs(TL::kAn).date());
                // A cancelled picker leaves the old value and label.
                if (!picked)
                    return;
                *value = *picked;
                b->setText(label + value->toString(QStringLiteral("dd.MM HH:mm")));
            });
            dates->addWidget(b);
        };
        dateButton(QStringLiteral("editStart"), QStringLiteral("Început: "), start);
        dateButton(QStringLiteral("editEnd"), QStringLiteral("Expiră: "), end);
        body->addLayout(dates);
    }
    QPushButton *ok = addButtons(d, body, QStringLiteral("Anulează"), QStringLiteral("Salvează"), QStringLiteral("editSalveaza"));
    // Copies of the shared pointers live in this connection, so the dates last as long as the
    // dialog. The widgets are its children and last as long too.
    QObject::connect(ok, &QPushButton::clicked, d, [=] {
        json::object ch;
        // The three text fields are sent whether or not they were changed, trimmed at both ends.
        // An emptied code goes out as an empty string, not as a missing key.
        ch["titlu_afisat"] = jr::toJson(titlu->text().trimmed());
        ch["nota_profesor"] = jr::toJson(nota->toPlainText().trimmed());
        ch["parola"] = jr::toJson(parola->text().trimmed());
        // Uses the same flag that hid the date buttons, so dates the user could not see are not
        // sent.
        if (!started) {
            ch["incepe_la"] = jr::toJson(TL::wire(*start));
            ch["expira_la"] = jr::toJson(TL::wire(*end));
        }
        DialogSave::started(d, ok);
        onSave(d, std::move(ch));
    });
    titlu->setFocus();
    d->open();
    return d;
}
