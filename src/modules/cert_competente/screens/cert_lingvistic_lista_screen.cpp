// See cert_lingvistic_lista_screen.h. Every list load goes through one
// request counter, so the records shown are those of the last requested
// year, subtype and session; a refused list is reported, not shown as an
// empty register; a session that vanished from the server is dropped and
// the list asked again without it. The three dialogs live in
// cert_competente_dialogs.cpp.
#include "modules/cert_competente/screens/cert_lingvistic_lista_screen.h"

#include "core/net/api_service.h"
#include "core/net/server_text.h"
#include "core/prefs.h"
#include "core/session/an_scolar_notifier.h"
#include "core/session/app_context.h"
#include "documents/supliment/cert_supliment_pdf_service.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"


#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace {

QString rgba(const QColor &c, double alpha)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

QToolButton *barButton(const QString &name, const QString &icon, const QString &tip)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(Icons::icon(icon, Qt::white));
    b->setToolTip(tip);
    return b;
}

// One status filter button. text is UTF-8 and has to be read with fromUtf8, and filtru is the
// status code of the records the button selects.
struct StatusChip {
    const char *text;
    int filtru; // -1: all
    QColor color;
};

} // namespace

// Builds all the widgets once and leaves their changing state (texts, checks, enabling) to
// refresh(). The category is moved into m_cat in the initializer list, so the body must read m_cat
// and not the emptied parameter. refresh() reaches nearly every widget made here, so it can only
// run after the last of them exists.
CertLingvisticListaScreen::CertLingvisticListaScreen(Overprint::CertCategorie categorie, QWidget *parent)
    : QWidget(parent)
    , m_cat(std::move(categorie))
    , m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("certLingvisticListaScreen"));
    // The first subtype is the starting choice. With no subtypes m_subtip stays empty, and the
    // requests are sent with that empty text.
    if (!m_cat.subtipuri.isEmpty())
        m_subtip = QString::fromLatin1(m_cat.subtipuri.first().id);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppTheme::background);
    setPalette(pal);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto *appBar = new VelatroAppBar(*AppContext::instance(), QString::fromUtf8(m_cat.titlu));
    QToolButton *comune = barButton(QStringLiteral("clDateComune"), QStringLiteral("clTune"), QStringLiteral("Date comune (șablon)"));
    connect(comune, &QToolButton::clicked, this, [this] { _dateComune(); });
    QToolButton *cap3 = barButton(QStringLiteral("clCap3"), QStringLiteral("clGrid"),
                                  QStringLiteral("CAP III — grila descriptorilor (pag. 2 supliment)"));
    connect(cap3, &QToolButton::clicked, this, [this] { deschideCap3(); });
    QToolButton *reload = barButton(QStringLiteral("clReincarca"), QStringLiteral("clRefresh"), QStringLiteral("Reîncarcă"));
    reload->setShortcut(QKeySequence(Qt::Key_F5));
    connect(reload, &QToolButton::clicked, this, [this] { _load(); });
    for (QToolButton *b : {comune, cap3, reload}) {
        appBar->addAction(b);
        // refresh() walks this list to disable the bar buttons during an operation; a button added
        // to the bar but not to the list would stay active.
        m_barActions << b;
    }
    root->addWidget(appBar);
    m_bar = new MessageBar;
    m_bar->setObjectName(QStringLiteral("clBar"));
    root->addWidget(m_bar);

    auto *top = new QWidget;
    auto *tl = new QVBoxLayout(top);
    tl->setContentsMargins(14, 10, 14, 6);
    tl->setSpacing(8);

    // Subtype chips, only where there is a choice.
    if (m_cat.subtipuri.size() > 1) {
        auto *row = new QHBoxLayout;
        for (const Overprint::CertSubtip &st : m_cat.subtipuri) {
            auto *chip = new QPushButton(QString::fromUtf8(st.eticheta));
            // The id is copied into a QString of its own, because the click handler outlives the
            // loop and needs a value it can capture.
            const QString id = QString::fromLatin1(st.id);
            chip->setObjectName(QStringLiteral("clSubtip_") + id);
            chip->setCheckable(true);
            chip->setProperty("subtip", id);
            chip->setStyleSheet(AppTheme::css(QStringLiteral(
                "QPushButton { border: 1px solid {border}; border-radius: 15px; padding: 5px 14px; background: {white}; color: {text}; }"
                "QPushButton:checked { background: {primary}; color: white; border-color: {primary}; font-weight: bold; }"
                "QPushButton:disabled { color: {textHint}; }"
                "QPushButton:focus { border: 2px solid {primaryLight}; }")));
            // A click on a checkable button toggles it, even the one already chosen. alegeSubtip()
            // ends in refresh(), which sets every chip again from m_subtip, so the chosen chip
            // cannot be switched off by a second click.
            connect(chip, &QPushButton::clicked, this, [this, id] { alegeSubtip(id); });
            row->addWidget(chip);
            m_subtipChips << chip;
        }
        row->addStretch();
        tl->addLayout(row);
    }

    // Session filter and import row.
    auto *imp = new QHBoxLayout;
    m_sesiuniBox = new QWidget;
    auto *sb = new QHBoxLayout(m_sesiuniBox);
    sb->setContentsMargins(0, 0, 12, 0);
    sb->addWidget(plainLabel(QStringLiteral("Sesiunea:"), AppTheme::css(QStringLiteral("color: {textBody};"))));
    m_sesiuniCombo = new QComboBox;
    m_sesiuniCombo->setObjectName(QStringLiteral("clSesiuni"));
    m_sesiuniCombo->setMinimumWidth(170);
    m_sesiuniCombo->setPlaceholderText(QStringLiteral("Toate"));
    // activated is emitted only when the user picks an entry. refresh() clears and refills this
    // combo each time, so a handler on currentIndexChanged would start a new load from inside
    // every refresh. Entry 0 is "Toate sesiunile" and turns into no session.
    connect(m_sesiuniCombo, &QComboBox::activated, this, [this](int i) {
        alegeSesiune(i <= 0 ? std::nullopt : std::optional<QString>(m_sesiuniCombo->itemText(i)));
    });
    sb->addWidget(m_sesiuniCombo);
    imp->addWidget(m_sesiuniBox);
    auto *sl = new QVBoxLayout;
    sl->setSpacing(0);
    sl->addWidget(plainLabel(QStringLiteral("Sesiunea (ex: iunie 2026)"),
                             AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;"))));
    m_sesiuneImport = new QLineEdit;
    m_sesiuneImport->setObjectName(QStringLiteral("clSesiuneImport"));
    m_sesiuneImport->setFixedWidth(190);
    sl->addWidget(m_sesiuneImport);
    imp->addLayout(sl);
    m_import = new QPushButton(Icons::icon(QStringLiteral("upload"), Qt::white, 18), QStringLiteral("Importă .xlsx"));
    m_import->setObjectName(QStringLiteral("clImport"));
    m_import->setProperty("role", QStringLiteral("success"));
    connect(m_import, &QPushButton::clicked, this, [this] { _import(); });
    imp->addWidget(m_import, 0, Qt::AlignBottom);
    QLabel *note = plainLabel(QStringLiteral("Importul acceptă doar .xlsx. Fișierele .xls vechi: în Excel „Salvează ca → .xlsx\"."),
                              AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")));
    note->setWordWrap(true);
    imp->addWidget(note, 1, Qt::AlignBottom);
    tl->addLayout(imp);

    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("clCauta"));
    m_search->setPlaceholderText(QStringLiteral("Caută nume / clasă"));
    m_search->setClearButtonEnabled(true);
    // Typing only recomputes the visible rows through refreshList(); the chips count the whole
    // register, so their numbers do not depend on the search text.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_cautare = t;
        refreshList();
    });
    tl->addWidget(m_search);

    // Status chips: counts over everything loaded.
    auto *chips = new QHBoxLayout;
    // The order here must match the counts array in refresh(), which pairs the two by position:
    // total, ready (2), incomplete (1), manual (0). A chip added here without a fourth-plus-one
    // count there would read past the end of that array.
    const StatusChip defs[] = {
        {"Toate", -1, AppTheme::blueGrey},
        {"✓ Gata de print", 2, AppTheme::success},
        {"◷ Incomplete", 1, AppTheme::brown},
        {"⚠ De rezolvat", 0, AppTheme::warningDark},
    };
    for (const StatusChip &c : defs) {
        auto *b = new QPushButton;
        // The names come out as clStatusToate, clStatus2, clStatus1 and clStatus0. The text and
        // colours are kept as properties, because refresh() rewrites the caption with the current
        // count and rebuilds the style.
        b->setObjectName(QStringLiteral("clStatus%1").arg(c.filtru < 0 ? QStringLiteral("Toate") : QString::number(c.filtru)));
        b->setProperty("filtru", c.filtru);
        b->setProperty("culoare", c.color);
        b->setProperty("eticheta", QString::fromUtf8(c.text));
        b->setFont(emojiFont(b->font()));
        // A copy of the code is captured, since defs is a local array that is gone when the button
        // is clicked. The value -1 becomes an empty optional, which means no filter.
        const int f = c.filtru;
        connect(b, &QPushButton::clicked, this,
                [this, f] { setFiltruStatus(f < 0 ? std::nullopt : std::optional<int>(f)); });
        chips->addWidget(b);
        m_statusChips << b;
    }
    chips->addStretch();
    tl->addLayout(chips);

    // Capitals.
    auto *up = new QHBoxLayout;
    up->addWidget(plainLabel(QStringLiteral("MAJUSCULE:"), QStringLiteral("font-weight: bold;")));
    auto toggle = [](const QString &text, const QString &name) {
        auto *b = new QPushButton(text);
        b->setObjectName(name);
        b->setCheckable(true);
        b->setStyleSheet(AppTheme::css(QStringLiteral(
            "QPushButton { border: 1px solid {border}; border-radius: 13px; padding: 3px 12px; background: {white}; color: {text}; }"
            "QPushButton:checked { background: {indigo}; color: white; border-color: {indigo}; }"
            "QPushButton:focus { border: 2px solid {primaryLight}; }")));
        return b;
    };
    m_upCert = toggle(QStringLiteral("Certificat"), QStringLiteral("clUpperCertificat"));
    // The choice is stored in the preferences at once and read back when the screen is next built.
    // Nothing is reloaded, as the records themselves do not change.
    connect(m_upCert, &QPushButton::clicked, this, [this](bool on) {
        m_upperCertificat = on;
        CertPrefs::setUpperCertificat(on);
    });
    m_upSupl = toggle(QStringLiteral("Supliment"), QStringLiteral("clUpperSupliment"));
    connect(m_upSupl, &QPushButton::clicked, this, [this](bool on) {
        m_upperSupliment = on;
        CertPrefs::setUpperSupliment(on);
    });
    up->addWidget(m_upCert);
    up->addWidget(m_upSupl);
    up->addWidget(plainLabel(QStringLiteral("Bifat = tot cu litere mari. Nebifat = așa cum sunt dactilografiate."),
                             AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;"))));
    up->addStretch();
    tl->addLayout(up);
    root->addWidget(top);

    // The thin bar keeps its room so nothing moves when an operation starts.
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("clBusy"));
    // A range of 0 to 0 makes Qt draw a moving bar without a percentage, since the length of an
    // operation is not known.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(3);
    QSizePolicy sp = m_progress->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    m_progress->setSizePolicy(sp);
    m_progress->setVisible(false);
    root->addWidget(m_progress);

    // The pages are addressed by number in refreshList() and buildVisibleRows(), so the order of
    // the addWidget calls is fixed: 0 spinner, 1 error, 2 empty register, 3 list.
    m_body = new QStackedWidget;
    auto *busy = new QWidget;
    auto *bl = new QVBoxLayout(busy);
    bl->addStretch();
    bl->addWidget(new Spinner(32), 0, Qt::AlignHCenter);
    bl->addStretch();
    m_body->addWidget(busy);
    m_errorLabel = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {darkRed}; font-size: 11pt;")),
                              QStringLiteral("clEroare"));
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setWordWrap(true);
    m_body->addWidget(m_errorLabel);
    m_empty = plainLabel(QStringLiteral("Niciun certificat. Importă fișierul de competențe (.xlsx)."),
                         AppTheme::css(QStringLiteral("color: {grey}; font-size: 11pt;")), QStringLiteral("clGol"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_body->addWidget(m_empty);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("clLista"));
    m_list->setModel(m_model);
    // The model items all get the same size hint, so the view may measure one row and reuse the
    // result for a long register.
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setStyleSheet(AppTheme::css(QStringLiteral("QListView { background: {white}; }")));
    // Row widgets are made only when they come near the visible area, so each scroll step has to
    // fill in the rows it brings up.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { buildVisibleRows(); });
    m_body->addWidget(m_list);
    root->addWidget(m_body, 1);

    m_upperCertificat = CertPrefs::getUpperCertificat();
    m_upperSupliment = CertPrefs::getUpperSupliment();
    // setChecked() does not emit clicked, so restoring the two toggles does not write the
    // preferences back.
    m_upCert->setChecked(m_upperCertificat);
    m_upSupl->setChecked(m_upperSupliment);
    refresh();
    _load();
}

CertLingvisticListaScreen::~CertLingvisticListaScreen() = default;

// The year is read from the shared notifier at each call and not cached here. _load() treats a
// value below 1 as no year selected.
qint64 CertLingvisticListaScreen::idAn() const { return AppContext::instance()->anScolar().state().idSelectat; }

// m_busy is a plain flag and not a counter: the first setBusy(false) ends the busy state.
// Operations do not overlap through the buttons because refresh() disables them while the flag is
// set, so each path that leaves an operation with the screen still alive has to clear it.
void CertLingvisticListaScreen::setBusy(bool on)
{
    m_busy = on;
    refresh();
}

// Copies the whole state into the widgets. It starts no request and can be repeated at any time
// once the constructor has made the widgets; code that changes a state member calls it afterwards
// to make the change visible.
void CertLingvisticListaScreen::refresh()
{
    for (QToolButton *b : m_barActions)
        b->setEnabled(!m_busy);
    for (QPushButton *c : m_subtipChips) {
        c->setChecked(c->property("subtip").toString() == m_subtip);
        c->setEnabled(!m_busy);
    }
    // The session filter takes room only if the last successful answer named at least one session.
    m_sesiuniBox->setVisible(!m_sesiuni.isEmpty());
    m_sesiuniBox->setEnabled(!m_busy);
    m_sesiuniCombo->clear();
    m_sesiuniCombo->addItem(QStringLiteral("Toate sesiunile"));
    m_sesiuniCombo->addItems(m_sesiuni);
    // The shift by one makes room for "Toate sesiunile" at position 0: a session at index 1 of
    // m_sesiuni is entry 2 of the combo. Without a chosen session the index is -1, which shows the
    // placeholder "Toate".
    m_sesiuniCombo->setCurrentIndex(m_sesiune ? int(m_sesiuni.indexOf(*m_sesiune)) + 1 : -1);
    m_import->setEnabled(!m_busy);
    // These counts come from the whole register and stay the same whatever filter or search is
    // active.
    const int counts[] = {m_reg.total(), m_reg.nrGata, m_reg.nrIncomplet, m_reg.nrManual};
    for (int i = 0; i < m_statusChips.size(); ++i) {
        QPushButton *b = m_statusChips[i];
        const int f = b->property("filtru").toInt();
        // "Toate" is selected when the optional is empty. For the other chips the comparison of an
        // empty optional with a number is false, so exactly one meaning of the filter is lit at a
        // time.
        const bool sel = f < 0 ? !m_filtruStatus : m_filtruStatus == f;
        const QColor c = b->property("culoare").value<QColor>();
        b->setText(b->property("eticheta").toString() + QStringLiteral(" (%1)").arg(counts[i]));
        b->setProperty("selectat", sel);
        b->setStyleSheet(
            sel ? QStringLiteral("QPushButton { background: %1; color: %2; font-weight: bold; border: 1px solid %2; "
                                 "border-radius: 14px; padding: 4px 12px; }"
                                 "QPushButton:focus { border-width: 2px; }")
                      .arg(rgba(c, 0.18), c.name())
                : AppTheme::css(QStringLiteral("QPushButton { background: {white}; color: {text}; border: 1px solid {border}; "
                                               "border-radius: 14px; padding: 4px 12px; }"
                                               "QPushButton:disabled { color: {textHint}; }"
                                               "QPushButton:focus { border: 2px solid {primaryLight}; }")));
        b->setEnabled(!m_busy);
    }
    m_progress->setVisible(m_busy);
    refreshList();
}

// Chooses the page by priority: loading, then error, then empty, then the list. The first two
// return before the model is touched, so rows already built survive behind the spinner or the
// message.
void CertLingvisticListaScreen::refreshList()
{
    if (m_loading) {
        m_body->setCurrentIndex(0);
        return;
    }
    if (m_eroare) {
        m_errorLabel->setText(ServerText::capped(*m_eroare));
        m_body->setCurrentIndex(1);
        return;
    }
    const QList<int> shown = _filtrate();
    if (shown.isEmpty()) {
        // m_shown and the model are emptied together. They describe the same rows, and the
        // shortcut below relies on them agreeing.
        m_shown.clear();
        m_model->clear();
        m_body->setCurrentIndex(2);
        return;
    }
    // Rebuilding would throw away the row widgets and the scroll position, so it is skipped when
    // the same register indexes are shown. m_shown holds indexes and not records, which is why
    // _load() empties it when new records arrive.
    if (shown == m_shown && m_model->rowCount() == shown.size()) {
        // Same rows: only the buttons' state may have changed.
        for (QToolButton *b : m_list->findChildren<QToolButton *>())
            b->setEnabled(!m_busy);
        m_body->setCurrentIndex(3);
        return;
    }
    m_shown = shown;
    // Clearing resets the model, and the view drops the row widgets attached to the old indexes.
    m_model->clear();
    for (int i = 0; i < m_shown.size(); ++i) {
        auto *item = new QStandardItem;
        // The item is only an empty placeholder of the row's height. It lets the scroll bar know
        // the full length before any row widget exists; with 100 rows the list is 6200 pixels
        // long.
        item->setSizeHint(QSize(100, 62));
        m_model->appendRow(item);
    }
    m_body->setCurrentIndex(3);
    // The view has to lay out the new items and the newly shown page before positions can be asked
    // for, so the rows are built on the next turn of the event loop. With this as context the call
    // is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] { buildVisibleRows(); });
}

// Gives a widget to each row in or just below the viewport that has none yet. Rows keep their
// widget after scrolling away, until the model is cleared.
void CertLingvisticListaScreen::buildVisibleRows()
{
    // A scroll signal or the delayed call can arrive after another page has been shown, and then
    // there is nothing to build.
    if (m_body->currentIndex() != 3)
        return;
    const QRect area = m_list->viewport()->rect();
    // The point one pixel inside the corner falls on the first visible row. If no item lies there
    // the walk starts at row 0.
    const QModelIndex first = m_list->indexAt(area.topLeft() + QPoint(1, 1));
    for (int r = first.isValid() ? first.row() : 0; r < m_model->rowCount(); ++r) {
        const QModelIndex ix = m_model->index(r, 0);
        // The margin of 80 pixels prepares a little more than one row ahead. In a viewport 620
        // pixels high the bottom is 619 and the limit 699: row 11 starts at 682 and is built, row
        // 12 starts at 744 and ends the loop.
        if (m_list->visualRect(ix).top() > area.bottom() + 80)
            break;
        if (!m_list->indexWidget(ix) && r < m_shown.size())
            m_list->setIndexWidget(ix, rowWidget(m_shown[r]));
    }
}

// row is an index into m_reg.rows, not the position in the filtered list, and the same index reads
// the parallel status and lipsa lists. The buttons capture this index, so it means the right
// record only as long as m_reg is not replaced; a successful load therefore rebuilds the rows.
QWidget *CertLingvisticListaScreen::rowWidget(int row)
{
    const json::object &r = m_reg.rows[row];
    const int status = m_reg.status[row];
    const bool manual = CertCompetente::manual(r);
    auto *c = new QFrame;
    c->setObjectName(QStringLiteral("clRand"));
    c->setProperty("rand", row);
    c->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#clRand { background: {white}; border-bottom: 1px solid {divider}; }")));
    auto *l = new QHBoxLayout(c);
    l->setContentsMargins(14, 4, 10, 4);
    auto *avatar = new QLabel;
    avatar->setObjectName(manual ? QStringLiteral("clAvatarManual") : QStringLiteral("clAvatar"));
    avatar->setFixedSize(36, 36);
    avatar->setAlignment(Qt::AlignCenter);
    const QColor ac = manual ? AppTheme::warning : QColor::fromRgba(m_cat.culoare);
    avatar->setStyleSheet(QStringLiteral("background: %1; border-radius: 18px;").arg(ac.name()));
    avatar->setPixmap(Icons::pixmap(manual ? QStringLiteral("clQuestion") : QStringLiteral("verified"), Qt::white, 20));
    l->addWidget(avatar);
    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(plainLabel(CertCompetente::numeAfisat(r), QStringLiteral("font-weight: 600; font-size: 11pt;"),
                                   QStringLiteral("clRandTitlu")));
    const CertCompetente::Pill p = CertCompetente::pill(status);
    QLabel *pill = plainLabel(p.text,
                              QStringLiteral("background: %1; color: %2; border-radius: 9px; padding: 1px 8px; "
                                             "font-size: 8pt; font-weight: 600;")
                                  .arg(QColor::fromRgba(p.fundal).name(), QColor::fromRgba(p.culoare).name()),
                              QStringLiteral("clPill"));
    pill->setFont(emojiFont(pill->font()));
    pill->setProperty("status", status);
    pill->setToolTip(CertCompetente::pillTooltip(status, m_reg.lipsa[row]));
    titleRow->addWidget(pill);
    titleRow->addStretch();
    text->addLayout(titleRow);
    QStringList parts;
    const QString clasa = CertCompetente::v(r, "clasa");
    if (!clasa.isEmpty())
        parts << QStringLiteral("clasa ") + clasa;
    const QString nivel = CertCompetente::v(r, "nivel");
    if (!nivel.isEmpty())
        parts << nivel;
    const QString cnp = CertCompetente::v(r, "cnp");
    // A manual record gets the warning in place of a number. For the others the number appears
    // only if it passes cnp13(); otherwise the part is left out, and the separators come from
    // join(), so no stray dot remains.
    if (manual)
        parts << QStringLiteral("⚠ fără CNP (leagă elevul)");
    else if (CertCompetente::cnp13(cnp))
        parts << QStringLiteral("CNP ") + cnp;
    QLabel *sub = plainLabel(parts.join(QStringLiteral(" · ")), AppTheme::css(QStringLiteral("color: {textBody}; font-size: 9pt;")),
                             QStringLiteral("clRandSubtitlu"));
    sub->setFont(emojiFont(sub->font()));
    text->addWidget(sub);
    l->addLayout(text, 1);

    // Describes one action button of the row. The strings are literals, so keeping bare pointers
    // to them is enough, and the name also serves as the object name.
    struct Act {
        const char *name, *icon, *tip;
        QColor color;
        std::function<void()> run;
    };
    const QList<Act> acts = {
        {"clLega", "clLink", manual ? "Leagă elevul" : "Re-leagă / schimbă elevul",
         manual ? AppTheme::warningDark : AppTheme::blueGrey, [this, row] { _legaElev(row); }},
        {"clEditeaza", "clEdit", "Editează", AppTheme::primary, [this, row] { _editeaza(row); }},
        {"clPrint", "printer", "Certificat (overprint) — preview/calibrare/tipărire", AppTheme::indigo,
         [this, row] { _certificatPrint(row); }},
        {"clSupliment", "document", "Supliment descriptiv", AppTheme::teal, [this, row] { _supliment(row); }},
        {"clSterge", "clDelete", "Șterge", AppTheme::error, [this, row] { _sterge(row); }},
    };
    for (const Act &a : acts) {
        auto *b = new QToolButton;
        b->setObjectName(QString::fromLatin1(a.name));
        b->setToolTip(QString::fromUtf8(a.tip));
        b->setIcon(Icons::icon(QString::fromLatin1(a.icon), a.color, 20));
        b->setIconSize(QSize(20, 20));
        b->setAutoRaise(true);
        b->setFixedSize(34, 34);
        b->setStyleSheet(QStringLiteral("QToolButton { border-radius: 17px; }"
                                        "QToolButton:hover, QToolButton:focus { background: %1; }")
                             .arg(AppTheme::surfaceMuted.name()));
        // Rows can be built by scrolling while an operation runs, so a new button has to take the
        // busy state at birth. refreshList() switches it on again afterwards.
        b->setEnabled(!m_busy);
        // connect() stores its own copy of the function, so it outlives the local list of actions.
        connect(b, &QToolButton::clicked, this, a.run);
        l->addWidget(b);
    }
    return c;
}

// The chosen session belongs to the previous subtype, so it is dropped before the reload. The
// status filter and the search text stay in force.
void CertLingvisticListaScreen::alegeSubtip(const QString &id)
{
    m_subtip = id;
    m_sesiune.reset();
    _load();
}

// An empty text counts as no session, so the request gets either a real name or nothing.
void CertLingvisticListaScreen::alegeSesiune(const std::optional<QString> &s)
{
    m_sesiune = s && !s->isEmpty() ? s : std::nullopt;
    _load();
}

// Filtering works on the records already loaded and sends no request. The full refresh() is needed
// because the highlighted chip changes too.
void CertLingvisticListaScreen::setFiltruStatus(std::optional<int> f)
{
    m_filtruStatus = f;
    refresh();
}

// Shows the spinner, asks for the records of the current year, subtype and session, and replaces
// the register with the answer. Callers may drop the returned task, as the buttons do, or await it
// to continue once the list is renewed.
QCoro::Task<void> CertLingvisticListaScreen::_load()
{
    m_loading = true;
    m_eroare.reset();
    refresh();
    const qint64 an = idAn();
    if (an < 1) {
        // An earlier request may still be under way. Invalidating it keeps its late answer from
        // replacing the message about the missing year with a list.
        m_loads.invalidate();
        m_loading = false;
        m_eroare = QStringLiteral("Selectați un an școlar din meniul principal.");
        refresh();
        co_return;
    }
    ApiService *api = &AppContext::instance()->api();
    // The request works on copies, because m_subtip and m_sesiune can change while the coroutine
    // is suspended.
    const QString subtip = m_subtip;
    const std::optional<QString> ses = m_sesiune;
    auto request = LatestRequest::guard(this, &m_loads,
                                        [api, an, subtip, ses] { return api->certLingListaVerificata(an, subtip, ses); });
    const auto r = co_await std::move(request);
    // An empty result means that this answer is no longer wanted. m_loading is left alone, since
    // it now belongs to the newer load that took over.
    if (!r)
        co_return;
    // The register in memory is not changed by a refusal; only the error page is put in front of
    // it.
    if (!r->ok()) {
        m_loading = false;
        m_eroare = r->failure;
        refresh();
        co_return;
    }
    const json::object &v = *r->value;
    QList<json::object> rows;
    // An answer without the "certificate" array gives an empty list and so leads to the empty
    // page, not to an error.
    if (const json::array *a = jr::arrayAt(v, "certificate"))
        rows = jr::objects(*a);
    // The printable fields must be read before Registru::din() below, which takes them together
    // with the records.
    m_campuriPrint.clear();
    if (const json::array *a = jr::arrayAt(v, "campuri_print"))
        for (const json::value &k : *a)
            m_campuriPrint << jr::text(&k);
    m_sesiuni.clear();
    if (const json::array *a = jr::arrayAt(v, "sesiuni"))
        for (const json::value &s : *a)
            m_sesiuni << jr::text(&s);
    if (m_sesiune && !m_sesiuni.contains(*m_sesiune)) {
        // The session is gone: its rows would stand under "Toate sesiunile", so ask again without it.
        m_sesiune.reset();
        // m_loading is still true, so the spinner stays up through the second request. With
        // m_sesiune now empty the test above is false for its answer, so the repetition ends
        // there.
        _load();
        co_return;
    }
    m_reg = CertCompetente::Registru::din(std::move(rows), m_campuriPrint);
    // New records can produce the same indexes as the old ones, for example 0, 1, 2 both times.
    // Without this line refreshList() would take them for the same rows and keep widgets showing
    // the old names.
    m_shown.clear();
    m_loading = false;
    refresh();
}

// Leads from the notice through the file choice to the upload, then reloads the list and reports
// the counts. The busy state starts only once there is content to send, so the earlier exits need
// not clear it.
QCoro::Task<void> CertLingvisticListaScreen::_import()
{
    auto *d = new QDialog(this);
    d->setObjectName(QStringLiteral("clInainteImport"));
    d->setWindowTitle(QStringLiteral("Înainte de import"));
    Dialogs::style(d, 500);
    auto *l = new QVBoxLayout(d);
    l->addWidget(Dialogs::title(QStringLiteral("info"), AppTheme::primary, QStringLiteral("Înainte de import")));
    QLabel *t = plainLabel(QStringLiteral(
        "„Date comune\" (președintele comisiei, durata, anul, localitate/județ studii etc.) se copiază în fiecare certificat "
        "LA IMPORT. Verifică-le întâi (butonul ⚙ Date comune).\n\nLe poți aplica oricând și ulterior, la toți, din „Date "
        "comune → Salvează + aplică la toți\"."));
    t->setWordWrap(true);
    l->addWidget(t);
    auto *bl = new QHBoxLayout;
    bl->addStretch();
    const QStringList labels = {QStringLiteral("Renunță"), QStringLiteral("Deschide Date comune"),
                                QStringLiteral("Continuă importul")};
    for (int i = 0; i < labels.size(); ++i) {
        auto *b = new QPushButton(labels[i]);
        b->setObjectName(QStringLiteral("clImportAlege%1").arg(i));
        if (i == 2) {
            b->setProperty("role", QStringLiteral("primary"));
            b->setDefault(true);
        }
        // The codes are 1, 2 and 3 because 0 is QDialog::Rejected, the result of Escape or closing
        // the window. The choice is read below as the button's position: 0 gives up, 1 opens the
        // common data, 2 goes on.
        connect(b, &QPushButton::clicked, d, [d, i] { d->done(1 + i); });
        bl->addWidget(b);
    }
    l->addLayout(bl);
    QPointer<CertLingvisticListaScreen> self(this);
    const std::optional<int> choice = Dialogs::chooseDialog(d);
    d->deleteLater();
    if (!self || !choice || *choice == 0)
        co_return;
    // Opening the common data ends this import; the user starts it again after checking them.
    if (*choice == 1) {
        auto comune = _dateComune();
        co_await std::move(comune);
        co_return;
    }
    // The filter also lets old .xls files be picked, so that they can be answered with the
    // explanation below.
    const std::optional<PickedFile> f = Dialogs::pickFile(this, QStringLiteral("Alege fișierul de competențe"),
                                                          QStringLiteral("Excel (*.xlsx *.xls)"));
    if (!self || !f)
        co_return;
    const QString name = f->name.isEmpty() ? QFileInfo(f->path).fileName() : f->name;
    // Only the text after the last dot counts, in any letter case: "Note.2026.XLS" gives "xls" and
    // is refused here. A name without a dot passes on to the server.
    const int dot = int(name.lastIndexOf(u'.'));
    if (dot >= 0 && name.mid(dot + 1).toLower() == QLatin1String("xls")) {
        Dialogs::warning(this, QStringLiteral("Format .xls vechi"),
                         QStringLiteral("Fișierul este în format .xls (vechi, binar). Importul acceptă doar .xlsx.\n\n"
                                        "Deschide fișierul în Excel → Fișier → Salvează ca → „Excel Workbook (*.xlsx)\", "
                                        "apoi reîncarcă fișierul .xlsx rezultat."));
        co_return;
    }
    QByteArray bytes;
    // The picker may hand over the content itself; the path is read only when it does not.
    if (f->bytes) {
        bytes = *f->bytes;
    } else {
        QFile file(f->path);
        if (!file.open(QIODevice::ReadOnly)) {
            m_bar->showError(QStringLiteral("Fișierul nu a putut fi citit."));
            co_return;
        }
        bytes = file.readAll();
    }
    if (bytes.isEmpty())
        co_return;
    setBusy(true);
    const QString b64 = QString::fromLatin1(bytes.toBase64());
    const qint64 an = idAn();
    // The session sent with the file comes from the import field and not from the filter combo,
    // and it may be empty.
    const QString sesiune = m_sesiuneImport->text().trimmed();
    const QString subtip = m_subtip;
    ApiService *api = &AppContext::instance()->api();
    // No counter is passed, unlike in _load(), so a list load started meanwhile does not make this
    // answer obsolete.
    auto request = LatestRequest::guard(this, nullptr, [api, b64, an, sesiune, subtip] {
        return api->certLingImport(b64, an, sesiune, subtip);
    });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (r->ok()) {
        const json::object &d2 = *r->value;
        // The list is renewed before the message appears, so the counts are reported over the rows
        // they speak of.
        auto reload = _load();
        co_await std::move(reload);
        // The guard covered only the import request. The screen can also be destroyed during the
        // awaited reload, so the pointer is checked before any member is used again.
        if (!self)
            co_return;
        const qint64 nematch = jr::toInt(d2, "nematch");
        // With 28 added, 2 duplicates and 1 unmatched the text ends "28 adăugate, 2 duplicate, 1
        // fără potrivire (rezolvă manual mai jos)."; with none unmatched the last part is left
        // out.
        m_bar->showSuccess(QStringLiteral("Import: %1 adăugate, %2 duplicate").arg(jr::toInt(d2, "inserati")).arg(jr::toInt(d2, "duplicate")) +
                           (nematch > 0 ? QStringLiteral(", %1 fără potrivire (rezolvă manual mai jos)").arg(nematch) : QString()) +
                           u'.');
    } else {
        m_bar->showError(QStringLiteral("Eroare import: ") + ServerText::capped(r->failure));
    }
    setBusy(false);
}

QCoro::Task<void> CertLingvisticListaScreen::_sterge(int row)
{
    if (row < 0 || row >= m_reg.rows.size())
        co_return;
    // The record is copied because the confirmation runs its own event loop, during which a load
    // may replace m_reg. The id sent for deletion is then still that of the person named in the
    // question.
    const json::object r = m_reg.rows[row];
    if (!Dialogs::confirm(this, QStringLiteral("Ștergere certificat"),
                          QStringLiteral("Ștergi certificatul pentru ") + CertCompetente::v(r, "nume") + u' ' +
                              CertCompetente::v(r, "prenume") + u'?',
                          QStringLiteral("Da, șterge"), QStringLiteral("Nu")))
        co_return;
    setBusy(true);
    QPointer<CertLingvisticListaScreen> self(this);
    const qint64 id = CertCompetente::idOf(r);
    const QString subtip = m_subtip;
    ApiService *api = &AppContext::instance()->api();
    auto del = LatestRequest::guard(this, nullptr, [api, id, subtip] { return api->certLingSterge(id, subtip); });
    const auto res = co_await std::move(del);
    if (!res)
        co_return;
    // The row is not removed locally: the list and its counts come anew from the server. After a
    // refusal the list stays and only the message is shown.
    if (res->ok()) {
        auto reload = _load();
        co_await std::move(reload);
        if (!self)
            co_return;
    } else {
        m_bar->show(MessageBar::Level::Info, ServerText::capped(res->failure));
    }
    setBusy(false);
}

// Fetches the data of one certificate and hands them to the supplement service for generation and
// preview. The screen stays busy until the service has finished.
QCoro::Task<void> CertLingvisticListaScreen::_supliment(int row)
{
    if (row < 0 || row >= m_reg.rows.size())
        co_return;
    setBusy(true);
    QPointer<CertLingvisticListaScreen> self(this);
    // The id, the subtype and the capitals setting are taken before the first suspension, so
    // changes made while the request runs do not reach this document.
    const qint64 id = CertCompetente::idOf(m_reg.rows[row]);
    const QString subtip = m_subtip;
    const bool upper = m_upperSupliment;
    ApiService *api = &AppContext::instance()->api();
    auto get = LatestRequest::guard(this, nullptr, [api, id, subtip] { return api->certLingSuplimentData(id, subtip); });
    const auto res = co_await std::move(get);
    if (!res)
        co_return;
    if (!res->ok()) {
        m_bar->showError(ServerText::capped(res->failure));
        setBusy(false);
        co_return;
    }
    const json::object &d = *res->value;
    // The grid is passed on as an optional, so an answer without "cap3" stays distinct from one
    // with an empty grid. A missing certificate or list of competences simply becomes an empty
    // one.
    std::optional<json::object> grila;
    if (const json::object *g = jr::objectAt(d, "cap3"))
        grila = *g;
    const json::object certificat = jr::objectAt(d, "certificat") ? *jr::objectAt(d, "certificat") : json::object();
    const json::array competente = jr::arrayAt(d, "competente") ? *jr::arrayAt(d, "competente") : json::array();
    std::optional<QString> failure;
    try {
        auto gen = CertLingvisticSuplimentService::genereazaSiPreview(grila, certificat, competente, QPointer<QWidget>(this), upper);
        co_await std::move(gen);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    if (failure)
        m_bar->showError(ServerText::capped(*failure));
    setBusy(false);
}

void CertLingvisticListaScreen::_certificatPrint(int row)
{
    if (row < 0 || row >= m_reg.rows.size())
        return;
    QVariantMap extra;
    // Despite its key, "row" carries the serialized record and not its index, so the print screen
    // does not depend on this register, which may be reloaded meanwhile.
    extra.insert(QStringLiteral("row"), jr::serialize(m_reg.rows[row]));
    extra.insert(QStringLiteral("subtip"), m_subtip);
    Router::instance()->pushScreen(route, printKey, extra);
}

// The grid belongs to the subtype and not to a single certificate, so the subtype is all that is
// passed.
void CertLingvisticListaScreen::deschideCap3()
{
    QVariantMap extra;
    extra.insert(QStringLiteral("subtip"), m_subtip);
    Router::instance()->pushScreen(route, cap3Key, extra);
}
