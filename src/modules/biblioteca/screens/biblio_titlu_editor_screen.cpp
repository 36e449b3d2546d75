// The title editor, its copies section with the copy editor, and the CZU
// picker.
#include "modules/biblioteca/screens/biblio_titlu_editor_screen.h"

#include "core/clock.h"
#include "core/debounce_timer.h"
#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/biblioteca/biblioteca_api.h"
#include "modules/biblioteca/screens/biblio_common.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/centred_column.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

using Biblio::Exemplar;

// --- copies: model and delegate ---

void BiblioExemplarModel::setRows(const QList<Exemplar> &rows, const QList<json::object> &gestiuni, const QList<json::object> &locatii)
{
    // The subtitles are worked out here once, because they need the two lookup lists, which the
    // model does not keep. m_subtitles must stay parallel to m_rows, since data() reads both with
    // the same row number. The reset makes attached views drop their selection and current row.
    beginResetModel();
    m_rows = rows;
    m_subtitles.clear();
    for (const Exemplar &e : rows)
        m_subtitles.append(e.cardSubtitlu(gestiuni, locatii));
    endResetModel();
}

// A flat list: a valid parent is one of the copies, and those have no children.
int BiblioExemplarModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant BiblioExemplarModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_rows.at(index.row()).cardTitlu();
    if (role == SubtitleRole)
        return m_subtitles.at(index.row());
    // Screen readers get both lines of the card as one text, since the delegate paints them and
    // there are no child widgets to read.
    if (role == Qt::AccessibleTextRole)
        return m_rows.at(index.row()).cardTitlu() + u' ' + m_subtitles.at(index.row());
    return {};
}

namespace {
// Both arrays are indexed by the button number that buttonRect() takes and buttonClicked()
// carries: 0 edits, 1 duplicates, 2 deletes. Reordering them means changing the colour choice in
// paint() and the slot in buildForm() as well.
const char *const kButtonIcons[] = {"bibPencil", "bibCopy", "bibBin"};
const char *const kButtonTips[] = {"Editează", "Duplică (inventar nou)", "Șterge"};
} // namespace

// The one source of the buttons' geometry, shared by painting, clicks and tooltips; callers must
// pass the card rectangle, not the full row. Places are counted from the right edge. For a card
// from x = 0 to 599, button 2 covers 556 to 587, button 1 covers 520 to 551 and button 0 covers
// 484 to 515. The + 1 is there because the right edge of a QRect is itself part of the rectangle.
QRect BiblioExemplarDelegate::buttonRect(const QRect &row, int button)
{
    const int size = 32;
    const int right = row.right() - 12 - (2 - button) * (size + 4);
    return {right - size + 1, row.top() + (row.height() - size) / 2, size, size};
}

void BiblioExemplarDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // Three pixels are left free above and below, which makes a gap of six between neighbouring
    // cards. editorEvent() and helpEvent() repeat this adjustment, and the three must agree or the
    // clickable areas drift away from the icons.
    const QRect card = option.rect.adjusted(0, 3, 0, -3);
    const bool selected = option.state & QStyle::State_Selected;
    p->setPen(selected ? AppTheme::primaryLight : AppTheme::divider);
    p->setBrush(selected ? AppTheme::primaryTint : AppTheme::white);
    p->drawRoundedRect(card.adjusted(0, 0, -1, -1), 8, 8);
    p->drawPixmap(card.left() + 14, card.top() + (card.height() - 24) / 2,
                  Icons::pixmap(QStringLiteral("bibBarcode"), AppTheme::slate, 24));
    const int left = card.left() + 52;
    // The text ends 8 pixels before the first button. On a card 600 wide starting at 0, the text
    // begins at 52 and gets 484 - 8 - 52 = 424 pixels; longer text is cut with an ellipsis.
    const int width = buttonRect(card, 0).left() - 8 - left;
    QFont bold = option.font;
    bold.setBold(true);
    const QFontMetrics bm(bold);
    const QFontMetrics sm(option.font);
    p->setFont(bold);
    p->setPen(AppTheme::text);
    p->drawText(QRect(left, card.top() + 8, width, bm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                bm.elidedText(index.data().toString(), Qt::ElideRight, width));
    p->setFont(option.font);
    p->setPen(AppTheme::textSecondary);
    p->drawText(QRect(left, card.top() + 10 + bm.height(), width, sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                sm.elidedText(index.data(BiblioExemplarModel::SubtitleRole).toString(), Qt::ElideRight, width));
    for (int b = 0; b < 3; ++b) {
        const QRect br = buttonRect(card, b);
        const QColor c = b == 2 ? AppTheme::error : AppTheme::primary;
        p->drawPixmap(br.left() + 6, br.top() + 6, Icons::pixmap(QString::fromLatin1(kButtonIcons[b]), c, 20));
    }
    p->restore();
}

QSize BiblioExemplarDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Two text lines plus 30: 6 for the gap around the card, 8 above the title, 2 between the
    // lines and 14 below. With a font height of 17 the row is 64 and the card 58. The result does
    // not depend on the index, which the view's uniform item sizes rely on.
    return {300, QFontMetrics(option.font).height() * 2 + 30};
}

bool BiblioExemplarDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                         const QModelIndex &index)
{
    // The buttons are painted, not real widgets, so a click is found by testing the release
    // position against the same rectangles. Returning true marks the event as handled; a release
    // elsewhere on the card goes on to the base class.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *me = static_cast<QMouseEvent *>(event);
        const QRect card = option.rect.adjusted(0, 3, 0, -3);
        for (int b = 0; b < 3; ++b) {
            if (buttonRect(card, b).contains(me->position().toPoint())) {
                Q_EMIT buttonClicked(index.row(), b);
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool BiblioExemplarDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                       const QModelIndex &index)
{
    const QRect card = option.rect.adjusted(0, 3, 0, -3);
    for (int b = 0; b < 3; ++b) {
        if (buttonRect(card, b).contains(event->pos())) {
            // The tips contain Romanian letters outside Latin-1, hence fromUtf8 here, while the
            // plain ASCII icon names are read with fromLatin1.
            QToolTip::showText(event->globalPos(), QString::fromUtf8(kButtonTips[b]), view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// --- the CZU picker ---

BiblioCzuPicker::~BiblioCzuPicker() { delete m_timer; }

// Lets the user search the classification and pick one entry. The list is filled once at the start
// with an empty search, then again after typing pauses or when "Caută" is pressed. The timer is
// created without a Qt parent, so the destructor has to delete it.
BiblioCzuPicker::BiblioCzuPicker(AppContext &ctx, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
    , m_timer(new DebounceTimer(350))
{
    setObjectName(QStringLiteral("bibCzuPicker"));
    setWindowTitle(QStringLiteral("Alege cota CZU"));
    Dialogs::style(this, 560);
    auto *l = Layouts::vbox(this, {20, 18, 20, 14});
    l->addWidget(Dialogs::title(QStringLiteral("bibTree"), AppTheme::primary, QStringLiteral("Alege cota CZU")));
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("bibCzuSearch"));
    m_search->setPlaceholderText(QStringLiteral("Caută cod sau denumire (ex. istorie, 94, literatură)..."));
    m_search->addAction(Icons::icon(QStringLiteral("bibSearch"), AppTheme::grey, 18), QLineEdit::LeadingPosition);
    l->addWidget(m_search);
    m_busy = new QWidget;
    auto *bl = new QHBoxLayout(m_busy);
    bl->addWidget(new Spinner(28), 0, Qt::AlignCenter);
    l->addWidget(m_busy);
    auto *scroll = Layouts::scrollArea();
    scroll->setObjectName(QStringLiteral("bibCzuScroll"));
    m_list = new QWidget;
    auto *ll = Layouts::vbox(m_list, {0, 0, 0, 0}, 0);
    // This stretch keeps a short list at the top. It must remain the last item of the layout:
    // show() removes whatever stands before it and inserts new entries in front of it.
    ll->addStretch();
    scroll->setWidget(m_list);
    scroll->setMinimumHeight(360);
    l->addWidget(scroll, 1);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *cauta = new QPushButton(QStringLiteral("Caută"));
    cauta->setObjectName(QStringLiteral("bibCzuCauta"));
    AppTheme::setRole(cauta, "secondary");
    // Enter in the search field presses "Caută".
    cauta->setDefault(true);
    auto *inchide = new QPushButton(QStringLiteral("Închide"));
    inchide->setObjectName(QStringLiteral("bibCzuInchide"));
    AppTheme::setRole(inchide, "text");
    row->addWidget(cauta);
    row->addWidget(inchide);
    l->addLayout(row);
    resize(600, 560);

    // Typing goes through the 350 ms timer so that a quick series of keys does not start a request
    // for each letter; the button and the first load call load() directly.
    connect(m_search, &QLineEdit::textChanged, this, [this] { m_timer->start([this] { load(); }); });
    connect(cauta, &QPushButton::clicked, this, [this] { load(); });
    connect(inchide, &QPushButton::clicked, this, &QDialog::reject);
    // Closing by any route, including a pick, ends in finished(), so a search still waiting on the
    // timer is not started for a closed dialog.
    connect(this, &QDialog::finished, this, [this] { m_timer->cancel(); });
    m_search->setFocus();
    load();
}

// Starts a search for the current text and returns at once; the reply is handled in the
// continuation. Overlapping searches share m_loads. An empty result leaves the list, m_loading and
// the spinner alone, while a reply, good or failed, ends the busy state.
void BiblioCzuPicker::load()
{
    m_loading = true;
    m_busy->show();
    const QString q = m_search->text();
    auto request = Biblio::request(this, &m_loads, [&api = m_ctx.api(), q] { return Biblioteca::Api(api).czu(q); });
    QCoro::connect(std::move(request), this, [this](auto r) {
        if (!r)
            return;
        if (r->ok())
            show(*r->value); // a failure leaves the entries as they were, silently
        m_loading = false;
        m_busy->hide();
    });
}

void BiblioCzuPicker::show(const json::array &rows)
{
    // The cast relies on the constructor having given m_list a vertical box layout. takeAt() hands
    // over the layout item but does not delete its widget, so both are deleted by hand. Stopping
    // at a count of 1 spares the trailing stretch.
    auto *ll = static_cast<QVBoxLayout *>(m_list->layout());
    while (ll->count() > 1) {
        QLayoutItem *it = ll->takeAt(0);
        delete it->widget();
        delete it;
    }
    int i = 0;
    for (const json::object &o : jr::objects(rows)) {
        const qint64 nivel = Biblio::num(o, "nivel", 1);
        // An entry without a code keeps an empty optional, which the click handler below tells
        // apart from a usable code.
        const std::optional<QString> cod = jr::textOpt(o, "cod");
        auto *b = new QPushButton;
        b->setObjectName(QStringLiteral("bibCzuItem_%1").arg(i++));
        b->setText(cod.value_or(QString()) + QStringLiteral("   ") + Biblio::text(o, "denumire"));
        b->setProperty("nivel", nivel);
        b->setCursor(Qt::PointingHandCursor);
        // Push buttons in a dialog are auto-default, so a focused entry would take over the Enter
        // key. With that off, Enter stays with "Caută", and an entry is pressed with the mouse or
        // the space bar.
        b->setAutoDefault(false);
        // Each level below the first moves the text 16 pixels to the right: level 1 gives 8, level
        // 3 gives 40. A level of 0 or less is treated like level 1 for the indent, so the padding
        // cannot become negative.
        const int indent = 8 + int(qMax<qint64>(0, nivel - 1)) * 16;
        b->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { text-align: left; background: transparent; color: {text}; "
                                                      "border: none; border-radius: 4px; padding: 4px 6px 4px %1px; "
                                                      "font-size: 13pt; font-weight: %2; min-height: 0; }"
                                                      "QPushButton:hover, QPushButton:focus { background: {primaryTint}; }")
                                           .arg(indent)
                                           .arg(nivel == 1 ? QStringLiteral("bold") : QStringLiteral("normal"))));
        // The code is emitted before accept(), while the dialog is certainly still alive; its
        // opener sets it to delete itself on close. Clicking an entry without a code closes the
        // dialog as cancelled and emits nothing.
        connect(b, &QPushButton::clicked, this, [this, cod] {
            m_chosen = cod;
            if (cod) {
                Q_EMIT picked(*cod);
                accept();
            } else
                reject();
        });
        ll->insertWidget(ll->count() - 1, b);
    }
}

// --- the copy editor ---

struct ExemplarDialog {
    // The struct owns none of these widgets; they belong to the dialog and are valid only as long
    // as it exists. Code that waits for a reply must therefore check that the dialog is still
    // there before using them.
    QDialog *dialog;
    QLineEdit *inventar;
    QLineEdit *codBare;
    QComboBox *gestiune;
    QComboBox *locatie;
    QComboBox *regim;
    QComboBox *stare;
    QLineEdit *pret;
    QLineEdit *data;
    QLineEdit *document;
    QLabel *error;
    QPushButton *save;

    Biblio::ExemplarForm form() const
    {
        Biblio::ExemplarForm f;
        f.inventar = inventar->text();
        f.codBare = codBare->text();
        // The "—" entry was added without data, so its currentData() is an invalid QVariant and
        // the id stays unset. Converting it without this test would give 0, which is not the same
        // as no choice.
        if (const QVariant g = gestiune->currentData(); g.isValid())
            f.idGestiune = g.toLongLong();
        if (const QVariant l = locatie->currentData(); l.isValid())
            f.idLocatie = l.toLongLong();
        f.regim = regim->currentData().toString();
        f.stare = stare->currentData().toString();
        f.pret = pret->text();
        f.dataIntrarii = data->text();
        f.documentIntrare = document->text();
        return f;
    }
    // An empty text hides the line, so the same call clears an earlier refusal before a new
    // attempt.
    void showError(const QString &text)
    {
        error->setText(text);
        error->setVisible(!text.isEmpty());
    }
};

namespace {

// Selects the entry with this value, or the first one if there is none. In the two lists that
// start with "—", an id missing from the list therefore shows as no choice.
void selectData(QComboBox *c, const QVariant &v)
{
    const int i = c->findData(v);
    c->setCurrentIndex(i < 0 ? 0 : i);
}

// Builds the dialog and fills it from start, but neither opens it nor connects the save button;
// _editExemplar() does both. "Renunță" is already wired to reject().
ExemplarDialog exemplarDialog(QWidget *parent, Biblio::ModExemplar mod, const Biblio::ExemplarForm &start,
                              const QList<json::object> &gestiuni, const QList<json::object> &locatii)
{
    ExemplarDialog d{};
    d.dialog = Biblio::makeDialog(parent, QStringLiteral("bibExemplarDialog"), Biblio::titluDialogExemplar(mod), 600);
    // Relies on Biblio::makeDialog() giving its dialog a vertical box layout.
    auto *l = static_cast<QVBoxLayout *>(d.dialog->layout());
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignLeft);
    form->setSpacing(8);
    // Adds one labelled row to the form. Rows appear in the order of the calls, which is why the
    // combo boxes are created between them and not beforehand.
    auto line = [&](const char *name, const QString &label, const QString &value) {
        auto *e = new QLineEdit(value);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(label, e);
        return e;
    };
    d.inventar = line("bibExInventar", QStringLiteral("Nr. inventar"), start.inventar);
    d.inventar->setInputMethodHints(Qt::ImhDigitsOnly);
    d.codBare = line("bibExCodBare", QStringLiteral("Cod de bare (implicit = inventar)"), start.codBare);
    d.gestiune = new QComboBox;
    d.gestiune->setObjectName(QStringLiteral("bibExGestiune"));
    d.gestiune->addItem(QStringLiteral("—"));
    // Ids are stored as qint64 and looked up below as qint64, so findData() compares values of the
    // same type.
    for (const json::object &g : gestiuni)
        d.gestiune->addItem(Biblio::text(g, "gestiune"), QVariant::fromValue<qint64>(Biblio::num(g, "id_gestiune")));
    form->addRow(QStringLiteral("Gestiune"), d.gestiune);
    d.locatie = new QComboBox;
    d.locatie->setObjectName(QStringLiteral("bibExLocatie"));
    d.locatie->addItem(QStringLiteral("—"));
    for (const json::object &o : locatii)
        d.locatie->addItem(Biblio::locatieEticheta(o), QVariant::fromValue<qint64>(Biblio::num(o, "id_locatie")));
    form->addRow(QStringLiteral("Locație"), d.locatie);
    // The selection has to come after both lists are filled, since findData() searches the
    // existing entries. Without a starting id the box stays on "—".
    if (start.idGestiune)
        selectData(d.gestiune, QVariant::fromValue<qint64>(*start.idGestiune));
    if (start.idLocatie)
        selectData(d.locatie, QVariant::fromValue<qint64>(*start.idLocatie));
    d.regim = new QComboBox;
    d.regim->setObjectName(QStringLiteral("bibExRegim"));
    for (const Biblio::Option &o : Biblio::regimuri())
        d.regim->addItem(o.label, o.value);
    selectData(d.regim, start.regim);
    form->addRow(QStringLiteral("Regim"), d.regim);
    d.stare = new QComboBox;
    d.stare->setObjectName(QStringLiteral("bibExStare"));
    for (const Biblio::Option &o : Biblio::stari())
        d.stare->addItem(o.label, o.value);
    selectData(d.stare, start.stare);
    form->addRow(QStringLiteral("Stare"), d.stare);
    d.pret = line("bibExPret", QStringLiteral("Preț"), start.pret);
    d.data = line("bibExData", QStringLiteral("Data intrării (AAAA-LL-ZZ)"), start.dataIntrarii);
    d.document = line("bibExDocument", QStringLiteral("Document intrare (NIR/factură/donație)"), start.documentIntrare);
    l->addLayout(form);
    d.error = Biblio::dialogError(QStringLiteral("bibExEroare"));
    l->addWidget(d.error);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *no = new QPushButton(QStringLiteral("Renunță"));
    no->setObjectName(QStringLiteral("bibExRenunta"));
    AppTheme::setRole(no, "text");
    d.save = new QPushButton(QStringLiteral("Salvează"));
    d.save->setObjectName(QStringLiteral("bibExSalveaza"));
    d.save->setDefault(true);
    row->addWidget(no);
    row->addWidget(d.save);
    l->addLayout(row);
    QObject::connect(no, &QPushButton::clicked, d.dialog, &QDialog::reject);
    return d;
}

QLineEdit *lineField(const QString &name)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    return e;
}

// A null widget is allowed: qobject_cast yields null for it and the result is an empty string. The
// digital files action counts on this when it passes m_fields.value(0).
QString fieldText(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->toPlainText();
    return QString();
}

void setFieldText(QWidget *w, const QString &t)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(t);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->setPlainText(t);
}

} // namespace

// --- the editor ---

BiblioTitluEditorScreen::BiblioTitluEditorScreen(AppContext &ctx, std::optional<qint64> idTitlu, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_id(idTitlu)
    , m_titleLoaded(!idTitlu)
{
    // The page comes first because m_bar and m_message are used by the rest of the setup. The form
    // must then exist before refresh() and _init(), which set its buttons, labels and list
    // directly. A page opened without an id counts as loaded from the start, so a failed lookup
    // cannot keep it from showing its form.
    const Biblio::Page page = Biblio::makePage(m_ctx, this, QStringLiteral("bibTitluEditor"), QString());
    m_bar = page.bar;
    m_message = page.message;
    m_fisiere = appBarButton(QStringLiteral("bibCloud"), QStringLiteral("Fișiere digitale"), QStringLiteral("bibFisiereAction"));
    m_bar->addAction(m_fisiere);
    connect(m_fisiere, &QToolButton::clicked, this, [this] {
        // The files page needs a stored title's id. refresh() hides the action while there is
        // none, and this test covers the same case in the handler.
        if (!m_id)
            return;
        Biblio::push(QStringLiteral("fisiere"), {{QStringLiteral("idTitlu"), QVariant::fromValue<qint64>(*m_id)},
                                                 {QStringLiteral("titlu"), fieldText(m_fields.value(0))}});
    });

    m_status = new StatusView(buildForm());
    m_status->setObjectName(QStringLiteral("bibTitluStatus"));
    page.body->addWidget(m_status, 1);
    connect(m_status, &StatusView::retryRequested, this, [this] { _init(); });
    refresh();
    _init();
}

BiblioTitluEditorScreen::~BiblioTitluEditorScreen() = default;

// Creates the whole form and its widgets' connections, and returns the scroll area for the status
// view. Fields are created in the order of Biblio::campuriTitlu() and kept that way in m_fields,
// although they are laid out differently. Other methods use fixed positions: 0 is the title, 4 the
// year and 11 the call number, so a change in that table's order has to be followed here.
QWidget *BiblioTitluEditorScreen::buildForm()
{
    QVBoxLayout *cl = nullptr;
    auto *scroll = centredColumn(&cl, 640, {0, 8, 0, 24}, 6);
    scroll->setObjectName(QStringLiteral("bibTitluScroll"));

    // Adds a field label at the end of the column, then fetches it back as the last layout item to
    // give it its style role.
    auto label = [&](const QString &t) {
        cl->addWidget(plainLabel(t, QString(), QString()));
        AppTheme::setRole(cl->itemAt(cl->count() - 1)->widget(), "fieldLabel");
    };
    label(QStringLiteral("Tip material"));
    m_tip = new QComboBox;
    m_tip->setObjectName(QStringLiteral("bibTitluTip"));
    for (const Biblio::Option &o : Biblio::tipuri())
        m_tip->addItem(o.label, o.value);
    cl->addWidget(m_tip);

    const QList<Biblio::CampTitlu> &campuri = Biblio::campuriTitlu();
    for (const Biblio::CampTitlu &c : campuri) {
        const QString key = QString::fromLatin1(c.key);
        // The summary is the one field with several lines, so m_fields holds two widget types.
        // Going through fieldText() and setFieldText() spares the other code from telling them
        // apart.
        if (key == QLatin1String("rezumat")) {
            auto *p = new QPlainTextEdit;
            p->setObjectName(QStringLiteral("bibTitlu_rezumat"));
            // Fixed at three lines plus 16 pixels, for example 76 with a line spacing of 20;
            // longer text scrolls inside the box.
            p->setFixedHeight(QFontMetrics(p->font()).lineSpacing() * 3 + 16);
            m_fields.append(p);
        } else {
            QLineEdit *e = lineField(QStringLiteral("bibTitlu_") + key);
            if (key == QLatin1String("anul_aparitiei"))
                e->setInputMethodHints(Qt::ImhDigitsOnly);
            m_fields.append(e);
        }
    }
    // The call number comes first, beside its picker.
    label(QStringLiteral("Cotă CZU"));
    auto *cotaRow = new QHBoxLayout;
    cotaRow->addWidget(m_fields.at(11), 1);
    auto *czu = new QPushButton(QStringLiteral("CZU"));
    czu->setObjectName(QStringLiteral("bibTitluCzu"));
    AppTheme::setRole(czu, "secondary");
    czu->setIcon(Icons::icon(QStringLiteral("bibTree"), AppTheme::primary, 18));
    connect(czu, &QPushButton::clicked, this, [this] { _pickCzu(); });
    cotaRow->addWidget(czu);
    cl->addLayout(cotaRow);
    for (int i = 0; i < campuri.size(); ++i) {
        // Position 11 already sits in the row above with its picker. Adding it again would move
        // the widget out of that row, as a widget can be in one place only.
        if (i == 11)
            continue;
        label(campuri.at(i).label);
        cl->addWidget(m_fields.at(i));
    }
    m_vizibil = new QCheckBox(QStringLiteral("Vizibil în catalogul public"));
    m_vizibil->setObjectName(QStringLiteral("bibTitluVizibil"));
    // New titles start out visible. For a stored title _init() replaces this with the value
    // received.
    m_vizibil->setChecked(true);
    cl->addWidget(m_vizibil);
    m_save = new QPushButton(QStringLiteral("Salvează titlul"));
    m_save->setObjectName(QStringLiteral("bibTitluSave"));
    m_save->setIcon(Icons::icon(QStringLiteral("bibSave"), Qt::white, 18));
    m_save->setMinimumHeight(40);
    m_saveSpinner = new Spinner(16, Qt::white, m_save);
    m_saveSpinner->move(14, 12);
    m_saveSpinner->hide();
    connect(m_save, &QPushButton::clicked, this, [this] { _salveazaTitlu(false); });
    cl->addSpacing(6);
    cl->addWidget(m_save);

    auto *sep = Layouts::divider();
    cl->addSpacing(10);
    cl->addWidget(sep);

    auto *head = new QHBoxLayout;
    head->addWidget(plainLabel(QStringLiteral("Exemplare (nr. inventar)"),
                               QStringLiteral("font-weight: bold; font-size: 16pt;"), QStringLiteral("bibExHeader")),
                    1);
    m_addExemplar = new QPushButton(QStringLiteral("Exemplar"));
    m_addExemplar->setObjectName(QStringLiteral("bibExAdd"));
    m_addExemplar->setIcon(Icons::icon(QStringLiteral("bibPlus"), Qt::white, 18));
    m_addExemplar->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton#bibExAdd { background: {slate}; }"
                                                              "QPushButton#bibExAdd:disabled { background: {border}; }")));
    connect(m_addExemplar, &QPushButton::clicked, this, [this] { _adaugaExemplar(); });
    head->addWidget(m_addExemplar);
    cl->addLayout(head);
    m_hint = plainLabel(QStringLiteral("Apasă „Exemplar\" — titlul se salvează automat, apoi adaugi numere de inventar "
                                       "(fiecare cu gestiunea și locul lui pe raft)."),
                        AppTheme::css(QStringLiteral("color: {grey};")), QStringLiteral("bibExHint"));
    m_hint->setWordWrap(true);
    cl->addWidget(m_hint);
    m_empty = plainLabel(QStringLiteral("Niciun exemplar."), AppTheme::css(QStringLiteral("color: {grey};")),
                         QStringLiteral("bibExEmpty"));
    cl->addWidget(m_empty);
    m_exModel = new BiblioExemplarModel(this);
    m_exList = new QListView;
    m_exList->setObjectName(QStringLiteral("bibExList"));
    m_exList->setModel(m_exModel);
    // setItemDelegate() does not take ownership, so the list is made the delegate's parent to have
    // it deleted along with the list.
    auto *delegate = new BiblioExemplarDelegate(m_exList);
    m_exList->setItemDelegate(delegate);
    m_exList->setFrameShape(QFrame::NoFrame);
    AppTheme::setRole(m_exList, "transparent");
    m_exList->setUniformItemSizes(true);
    // Mouse tracking sends the list move events even when no button is held down.
    m_exList->setMouseTracking(true);
    // The numbers are those of kButtonIcons; anything other than 0 or 1 ends in deletion, which
    // asks for confirmation first.
    connect(delegate, &BiblioExemplarDelegate::buttonClicked, this, [this](int row, int b) {
        if (b == 0)
            editExemplar(row);
        else if (b == 1)
            duplicateExemplar(row);
        else
            deleteExemplar(row);
    });
    connect(m_exList, &QListView::activated, this, [this](const QModelIndex &i) { editExemplar(i.row()); });
    // Keys for the cards' buttons: Delete removes, Ctrl+D duplicates.
    auto *del = new QAction(m_exList);
    del->setShortcut(QKeySequence::Delete);
    // The shortcut works only while the list itself has the focus. A wider context would let
    // Delete and Ctrl+D act on a copy while the user is editing a text field.
    del->setShortcutContext(Qt::WidgetShortcut);
    // With no current row the index is invalid and its row is -1, which deleteExemplar() turns
    // away. Ctrl+D goes through the same kind of check.
    connect(del, &QAction::triggered, this, [this] { deleteExemplar(m_exList->currentIndex().row()); });
    m_exList->addAction(del);
    auto *dup = new QAction(m_exList);
    dup->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    dup->setShortcutContext(Qt::WidgetShortcut);
    connect(dup, &QAction::triggered, this, [this] { duplicateExemplar(m_exList->currentIndex().row()); });
    m_exList->addAction(dup);
    cl->addWidget(m_exList);
    cl->addStretch();
    return scroll;
}

int BiblioTitluEditorScreen::exemplarCount() const { return m_exModel->rowCount(); }

// Brings the title bar, buttons and copies section in line with m_id, m_saving and m_titleLoaded.
// Nothing calls it automatically, so code that changes one of these must call it afterwards.
void BiblioTitluEditorScreen::refresh()
{
    m_bar->setTitle(m_id ? QStringLiteral("Editează titlu") : QStringLiteral("Titlu nou"));
    m_fisiere->setVisible(m_id.has_value());
    // Nothing is saved over a stored title that has not arrived.
    m_save->setEnabled(!m_saving && m_titleLoaded);
    m_save->setIcon(m_saving ? QIcon() : Icons::icon(QStringLiteral("bibSave"), Qt::white, 18));
    m_saveSpinner->setVisible(m_saving);
    m_addExemplar->setEnabled(!m_saving && m_titleLoaded);
    showExemplare();
}

// Shows one of three things: the hint while the title has no id, "Niciun exemplar." for a stored
// title without copies, or the list. It reads m_exemplare for the count but measures a row through
// the model, so the model has to be updated first.
void BiblioTitluEditorScreen::showExemplare()
{
    m_hint->setVisible(!m_id);
    m_empty->setVisible(m_id && m_exemplare.isEmpty());
    m_exList->setVisible(m_id && !m_exemplare.isEmpty());
    // sizeHintForRow() gives -1 when the model has no rows, and 60 stands in for it. The list is
    // made tall enough for its whole content, so the page scrolls and not the list: three copies
    // at 64 pixels give 3 * 64 + 4 = 196.
    const int rowH = m_exList->sizeHintForRow(0) > 0 ? m_exList->sizeHintForRow(0) : 60;
    m_exList->setFixedHeight(int(m_exemplare.size()) * rowH + 4);
}

// Turns a new page into an editing page after the first save: the heading, the files action and
// the copies section follow from m_id in refresh().
void BiblioTitluEditorScreen::setId(qint64 id)
{
    m_id = id;
    refresh();
}

// Loads in sequence the two lookup lists and then, if needed, the stored title with its copies;
// the first failure skips the steps after it. A stored title that did not arrive gives the error
// view with a retry, which runs this again from the start. A new title is still shown when a
// lookup fails, with the failure in the message bar.
QCoro::Task<> BiblioTitluEditorScreen::_init()
{
    // Each co_await returns control to the event loop, and the page may be closed before the
    // coroutine resumes. A QPointer becomes null when its widget is destroyed, so it can be tested
    // before members are used.
    QPointer<BiblioTitluEditorScreen> self(this);
    m_loading = true;
    m_status->showLoading();
    auto gest = Biblio::request(this, nullptr, [&api = m_ctx.api()] { return Biblioteca::Api(api).gestiuni(); });
    const auto g = co_await std::move(gest);
    if (!g)
        co_return;
    QString failure;
    if (g->ok()) {
        m_gestiuni = jr::objects(*g->value);
        auto loc = Biblio::request(this, nullptr, [&api = m_ctx.api()] { return Biblioteca::Api(api).locatii(); });
        const auto l = co_await std::move(loc);
        if (!l)
            co_return;
        if (l->ok())
            m_locatii = jr::objects(*l->value);
        else
            failure = l->failure;
    } else {
        failure = g->failure;
    }
    // A title that has been read once is not fetched again, so a further run could not overwrite
    // what the user has typed.
    if (failure.isEmpty() && m_id && !m_titleLoaded) {
        const qint64 id = *m_id;
        auto get = Biblio::request(this, nullptr, [&api = m_ctx.api(), id] { return Biblioteca::Api(api).titluGet(id); });
        const auto t = co_await std::move(get);
        if (!t)
            co_return;
        if (t->ok()) {
            const json::object *titlu = jr::objectAt(*t->value, "titlu");
            const json::object empty;
            // If the reply has no "titlu" object, an empty one takes its place and each field gets
            // its default: type "carte", visible, and whatever Biblio::text() gives for a missing
            // key.
            const json::object &o = titlu ? *titlu : empty;
            const QString tip = jr::textOpt(o, "tip").value_or(QStringLiteral("carte"));
            const int ti = m_tip->findData(tip);
            // A type that is not in the list selects the first entry, since index -1 would leave
            // the box blank and its data invalid.
            m_tip->setCurrentIndex(ti < 0 ? 0 : ti);
            m_vizibil->setChecked(Biblio::num(o, "vizibil", 1) == 1);
            const QList<Biblio::CampTitlu> &campuri = Biblio::campuriTitlu();
            for (int i = 0; i < campuri.size(); ++i)
                setFieldText(m_fields.at(i), Biblio::text(o, campuri.at(i).key));
            m_exemplare.clear();
            if (const json::array *ex = jr::arrayAt(*t->value, "exemplare")) {
                for (const json::object &e : jr::objects(*ex))
                    m_exemplare.append(Exemplar::from(e));
            }
            m_titleLoaded = true;
        } else {
            failure = t->failure;
        }
    }
    if (!self)
        co_return;
    m_loading = false;
    // Waits until this point because the card subtitles are built from the storage and location
    // lists as well as from the copies.
    m_exModel->setRows(m_exemplare, m_gestiuni, m_locatii);
    if (!m_titleLoaded) {
        // A stored title that did not arrive: its fields are not shown empty.
        m_status->showError(failure);
    } else {
        m_status->showContent();
        if (!failure.isEmpty())
            m_message->showError(failure);
    }
    refresh();
    // Taken once, after the fields are filled, so it holds the title as received or the untouched
    // form of a new one. Taking it earlier would make the loaded values look like edits.
    if (m_titleLoaded && !m_stored)
        m_stored = formular();
    if (m_titleLoaded && m_fields.value(0))
        m_fields.at(0)->setFocus();
}

// A snapshot of the form as plain strings: type, visibility as "1" or "0", then the fields in
// m_fields order. Two snapshots can be compared directly because the order is fixed.
QStringList BiblioTitluEditorScreen::formular() const
{
    QStringList f{m_tip->currentData().toString(), m_vizibil->isChecked() ? QStringLiteral("1") : QStringLiteral("0")};
    for (QWidget *w : m_fields)
        f << fieldText(w);
    return f;
}

// Saves the title and returns true only if the server answered with a positive id, which
// _adaugaExemplar() relies on before it goes on. With force unset, a new title may come back
// marked as a duplicate, and the user then decides. With force set that branch is skipped, so the
// call to itself below happens once at most.
QCoro::Task<bool> BiblioTitluEditorScreen::_salveazaTitlu(bool force)
{
    QPointer<BiblioTitluEditorScreen> self(this);
    if (!m_titleLoaded)
        co_return false;
    // Both checks run before m_saving is set, so a refusal leaves the buttons as they were. The
    // year is checked first: with a bad year and an empty title, the message is about the year.
    if (const std::optional<QString> an = Biblio::valideazaAn(fieldText(m_fields.at(4)), Clock::today().year())) {
        m_message->showError(*an);
        co_return false;
    }
    if (fieldText(m_fields.at(0)).trimmed().isEmpty()) {
        m_message->showError(QStringLiteral("Titlul e obligatoriu."));
        co_return false;
    }
    m_saving = true;
    refresh();
    // Kept from before the request, so that text typed while it runs is not recorded as saved when
    // the reply arrives.
    const QStringList sent = formular();
    QStringList texte;
    for (QWidget *w : m_fields)
        texte << fieldText(w);
    const json::object body = Biblio::titluBody(m_id, m_tip->currentData().toString(), m_vizibil->isChecked(), force, texte);
    auto save = Biblio::request(this, nullptr,
                                [&api = m_ctx.api(), body] { return Biblioteca::Api(api).titluSaveCheck(body); });
    const auto r = co_await std::move(save);
    if (!r || !self)
        co_return false;
    bool result = false;
    if (!r->ok()) {
        m_message->showError(r->failure);
    } else if (jr::isTrue(jr::member(*r->value, "duplicat")) && !m_id && !force) {
        // The saving state ends before the question is asked, as nothing is being sent while the
        // dialog is open. The branches that leave from here can then return without resetting it,
        // and a forced save sets it again itself.
        m_saving = false;
        refresh();
        auto ask = _intrebaDuplicat(*r->value);
        const int answer = co_await std::move(ask);
        if (!self)
            co_return false;
        // The answers are those of _intrebaDuplicat(): 2 opens the existing title, 1 creates a new
        // one anyway, and 0 drops the save but leaves the typed text in the form.
        if (answer == 2) {
            const qint64 existent = Biblio::num(*r->value, "id_existent");
            if (existent > 0) {
                // In place of this page, so that Back leads to the catalogue;
                // the user chose to drop what was typed here.
                m_stored = formular();
                Router::instance()->replaceScreen(Biblio::hubRoute, QStringLiteral("titlu"),
                                                  {{QStringLiteral("idTitlu"), QVariant::fromValue<qint64>(existent)}});
            }
            // Counts as not saved even though a title exists: this page has no id of its own, so a
            // caller waiting to add a copy must stop here.
            co_return false;
        }
        if (answer == 1) {
            auto forced = _salveazaTitlu(true);
            const bool ok = co_await std::move(forced);
            co_return ok;
        }
        co_return false;
    } else {
        const qint64 id = Biblio::num(*r->value, "id_titlu");
        if (id > 0) {
            // Storing the id makes the next save an update of this title and not a second new one,
            // and it also turns off the duplicate question, which is asked only without an id.
            setId(id);
            m_stored = sent;
        }
        m_message->showSuccess(QStringLiteral("Titlu salvat."), 4000);
        result = id > 0;
    }
    m_saving = false;
    refresh();
    co_return result;
}

// Returns 2 for opening the existing title, 1 for creating a new one and 0 for cancelling. The
// reply is taken by value because the coroutine outlives the call: a reference could point to an
// object that is gone by the time it resumes.
QCoro::Task<int> BiblioTitluEditorScreen::_intrebaDuplicat(json::object reply)
{
    QDialog *d = Biblio::makeDialog(this, QStringLiteral("bibDuplicatDialog"), QStringLiteral("Titlu similar există deja"), 480);
    auto *l = static_cast<QVBoxLayout *>(d->layout());
    QString text = QStringLiteral("În catalogul unității există deja:\n\n„") + Biblio::text(reply, "titlu_existent") + u'"';
    const QString autor = Biblio::text(reply, "autor_existent");
    // The author is added after a dash only when known, so a title without one does not end in a
    // loose dash.
    if (!autor.isEmpty())
        text += QStringLiteral("  —  ") + autor;
    text += QStringLiteral("\n\nVrei să deschizi titlul existent (ca să-i adaugi exemplare / numere de inventar), "
                           "sau să creezi totuși un titlu nou?");
    QLabel *msg = plainLabel(text, QString(), QStringLiteral("bibDuplicatText"));
    msg->setWordWrap(true);
    l->addWidget(msg);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *renunta = new QPushButton(QStringLiteral("Renunță"));
    renunta->setObjectName(QStringLiteral("bibDupRenunta"));
    AppTheme::setRole(renunta, "text");
    auto *creeaza = new QPushButton(QStringLiteral("Creează oricum"));
    creeaza->setObjectName(QStringLiteral("bibDupCreeaza"));
    AppTheme::setRole(creeaza, "secondary");
    auto *deschide = new QPushButton(QStringLiteral("Deschide existentul"));
    deschide->setObjectName(QStringLiteral("bibDupDeschide"));
    // Enter opens the existing title, so creating a second entry takes a deliberate choice of its
    // button.
    deschide->setDefault(true);
    row->addWidget(renunta);
    row->addWidget(creeaza);
    row->addWidget(deschide);
    l->addLayout(row);
    connect(renunta, &QPushButton::clicked, d, &QDialog::reject);
    // done() closes the dialog with this number as its result, while reject() gives 0. That is how
    // the three buttons are told apart after the wait.
    connect(creeaza, &QPushButton::clicked, d, [d] { d->done(1); });
    connect(deschide, &QPushButton::clicked, d, [d] { d->done(2); });
    auto wait = Biblio::awaitDialog(d);
    const int r = co_await std::move(wait);
    // A negative result is treated as cancelling, so the caller has just the three answers to
    // handle.
    co_return r < 0 ? 0 : r;
}

void BiblioTitluEditorScreen::_pickCzu()
{
    auto *picker = new BiblioCzuPicker(m_ctx, this);
    // open() does not wait for the dialog, so nothing here could delete it afterwards; it deletes
    // itself when closed.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // The code replaces the whole field; closing without one changes nothing.
    connect(picker, &BiblioCzuPicker::picked, this, [this](const QString &cod) { setFieldText(m_fields.at(11), cod); });
    picker->open();
    picker->activateWindow();
}

// A copy must belong to a stored title, so a new title is saved first. If that fails, is cancelled
// or leads to the existing title, no copy dialog opens. m_id is tested again after the wait
// because the save is what sets it.
QCoro::Task<> BiblioTitluEditorScreen::_adaugaExemplar()
{
    QPointer<BiblioTitluEditorScreen> self(this);
    if (!m_id) {
        auto save = _salveazaTitlu(false);
        const bool ok = co_await std::move(save);
        if (!self || !ok || !m_id)
            co_return;
    }
    auto edit = _editExemplar(std::nullopt, false);
    co_await std::move(edit);
}

// The entry point for the card button and for activating a row. The range check also covers -1,
// the row of an invalid index. The coroutine receives its own copy of the record, so a later
// reload of m_exemplare does not affect it.
void BiblioTitluEditorScreen::editExemplar(int row)
{
    if (row >= 0 && row < m_exemplare.size())
        _editExemplar(m_exemplare.at(row), false);
}

void BiblioTitluEditorScreen::duplicateExemplar(int row)
{
    // The same record is passed on, marked as a duplicate: the dialog starts from its values, but
    // saving creates a new copy.
    if (row >= 0 && row < m_exemplare.size())
        _editExemplar(m_exemplare.at(row), true);
}

void BiblioTitluEditorScreen::deleteExemplar(int row)
{
    if (row >= 0 && row < m_exemplare.size())
        _delExemplar(m_exemplare.at(row));
}

// Opens the copy dialog in one of three modes: no record means new, a record with duplicat set
// means duplicate, otherwise the record itself is edited. It ends once the dialog is open; the
// saving is done by _saveExemplar() when the button is pressed.
QCoro::Task<> BiblioTitluEditorScreen::_editExemplar(std::optional<Exemplar> e, bool duplicat)
{
    QPointer<BiblioTitluEditorScreen> self(this);
    if (!m_id)
        co_return;
    const Biblio::ModExemplar mod = !e         ? Biblio::ModExemplar::Nou
                                    : duplicat ? Biblio::ModExemplar::Duplicare
                                               : Biblio::ModExemplar::Editare;
    std::optional<qint64> next;
    // New copies and duplicates ask the server for the next inventory number to suggest. An edited
    // copy already has its own, so its dialog opens without this request.
    if (mod != Biblio::ModExemplar::Editare) {
        auto ask = Biblio::request(this, nullptr, [&api = m_ctx.api()] { return Biblioteca::Api(api).nextInventar(); });
        const auto n = co_await std::move(ask);
        if (!n)
            co_return;
        if (n->ok())
            next = *n->value; // a failure leaves the field empty, without a message
    }
    const Biblio::ExemplarForm start = Biblio::startExemplar(mod, e ? &*e : nullptr, next);
    // Held by shared_ptr because this coroutine ends while the dialog is still open. The save
    // button's connection keeps a reference, which is released when the button is destroyed.
    auto dlg = std::make_shared<ExemplarDialog>(exemplarDialog(this, mod, start, m_gestiuni, m_locatii));
    // Only editing passes on the id of the record, in the raw form it was received in. A duplicate
    // goes without one, so it is not saved over the copy it came from.
    const std::optional<json::value> idExemplar = mod == Biblio::ModExemplar::Editare ? e->idRaw : std::nullopt;
    const qint64 idTitlu = *m_id;
    // The dialog stays open until the copy is saved: a refusal shows inside it.
    connect(dlg->save, &QPushButton::clicked, dlg->dialog,
            [this, dlg, idExemplar, idTitlu] { _saveExemplar(dlg, idExemplar, idTitlu); });
    dlg->dialog->open();
    dlg->dialog->activateWindow();
    dlg->inventar->setFocus();
}

// Checks and sends the dialog's contents, and on success closes it and reloads the list. The
// arguments are taken by value, so they last across the wait, but the widgets behind dlg do not
// have to: the user may close the dialog while the request is running.
QCoro::Task<> BiblioTitluEditorScreen::_saveExemplar(std::shared_ptr<ExemplarDialog> dlg,
                                                     std::optional<json::value> idExemplar, qint64 idTitlu)
{
    QPointer<BiblioTitluEditorScreen> self(this);
    QPointer<QDialog> dp(dlg->dialog);
    const Biblio::ExemplarForm f = dlg->form();
    if (const std::optional<QString> err = Biblio::verificaExemplar(f)) {
        dlg->showError(*err);
        co_return;
    }
    dlg->showError(QString());
    // Disabled while the request runs, so a second click cannot send the same copy twice. It is
    // enabled again before the outcome is examined, so that a refused copy can be corrected and
    // sent once more.
    dlg->save->setEnabled(false);
    const json::object body = Biblio::exemplarBody(idExemplar, idTitlu, f);
    // The request is tied to the dialog and not to the page, unlike the title's own requests.
    auto save = Biblio::request(dlg->dialog, nullptr,
                                [&api = m_ctx.api(), body] { return Biblioteca::Api(api).exemplarSave(body); });
    const auto r = co_await std::move(save);
    // dp has to be tested before any use of dlg: the struct is still there, but its pointers are
    // dangling once the dialog has been destroyed.
    if (!r || !dp || !self)
        co_return;
    dlg->save->setEnabled(true);
    if (!r->ok()) {
        dlg->showError(r->failure);
        co_return;
    }
    dp->accept();
    auto reload = _reloadExemplare();
    co_await std::move(reload);
}

// Asks for confirmation, deletes the copy and reloads the list. The record is taken by value
// because the rows can be replaced while the question is open, and the answer must still apply to
// the copy whose inventory number was shown.
QCoro::Task<> BiblioTitluEditorScreen::_delExemplar(Exemplar e)
{
    QPointer<BiblioTitluEditorScreen> self(this);
    QDialog *d = Biblio::makeDialog(this, QStringLiteral("bibExDelDialog"), QStringLiteral("Ștergi exemplarul?"));
    auto *l = static_cast<QVBoxLayout *>(d->layout());
    l->addWidget(plainLabel(QStringLiteral("Inventar ") + e.inventar, QString(), QStringLiteral("bibExDelText")));
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *nu = new QPushButton(QStringLiteral("Nu"));
    nu->setObjectName(QStringLiteral("bibExDelNu"));
    AppTheme::setRole(nu, "text");
    auto *da = new QPushButton(QStringLiteral("Șterge"));
    da->setObjectName(QStringLiteral("bibExDelDa"));
    AppTheme::setRole(da, "danger");
    Dialogs::safeDefault(nu, da);
    row->addWidget(nu);
    row->addWidget(da);
    l->addLayout(row);
    connect(nu, &QPushButton::clicked, d, &QDialog::reject);
    connect(da, &QPushButton::clicked, d, &QDialog::accept);
    auto wait = Biblio::awaitDialog(d);
    const int answer = co_await std::move(wait);
    // Any result other than Accepted, such as "Nu" or closing the window, ends here before a
    // request is made.
    if (!self || answer != QDialog::Accepted)
        co_return;
    const qint64 id = e.id;
    auto del = Biblio::requestShown(this, nullptr, m_message,
                                    [&api = m_ctx.api(), id] { return Biblioteca::Api(api).exemplarDel(id); });
    const auto r = co_await std::move(del);
    // requestShown() is given the message bar, and its result has no ok() test as the replies of
    // Biblio::request() do. An empty result therefore just ends the work, with the list left as it
    // is.
    if (!r)
        co_return;
    auto reload = _reloadExemplare();
    co_await std::move(reload);
}

// Fetches the stored title again but takes only its copies. The title's fields are left alone, so
// changes typed there and not yet saved survive adding, editing or deleting a copy.
QCoro::Task<> BiblioTitluEditorScreen::_reloadExemplare()
{
    if (!m_id)
        co_return;
    const qint64 id = *m_id;
    // Reloads share the counter m_exLoads, because a second one can start before the first has
    // been answered.
    auto get = Biblio::requestShown(this, &m_exLoads, m_message,
                                    [&api = m_ctx.api(), id] { return Biblioteca::Api(api).titluGet(id); });
    const auto r = co_await std::move(get);
    if (!r)
        co_return;
    // Cleared only now that a reply is here; clearing before the request would leave the section
    // empty if it failed.
    m_exemplare.clear();
    if (const json::array *ex = jr::arrayAt(*r, "exemplare")) {
        for (const json::object &o : jr::objects(*ex))
            m_exemplare.append(Exemplar::from(o));
    }
    // The model is updated before showExemplare(), which asks the view for the height of its first
    // row. In the other order, the first copy of a title would be measured against an empty model
    // and get the fallback of 60.
    m_exModel->setRows(m_exemplare, m_gestiuni, m_locatii);
    showExemplare();
}
