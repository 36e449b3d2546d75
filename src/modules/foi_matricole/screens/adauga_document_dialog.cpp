/*
 * Runs the modal form that creates a new school document for one student, found through the online
 * catalogue search, found in the school's own imported list, or given by personal number alone.
 * Edits change a few members (source, chosen student, level, document type) and then call
 * refresh(), which derives the visible state of the form from them. Search answers arrive through
 * change signals and refill the result lists. Saving is a coroutine that copies the form's values
 * first, then sends one or two insert requests; a flag remembers a main document already stored,
 * so that a retry does not store it twice.
 */
#include "modules/foi_matricole/screens/adauga_document_dialog.h"

#include "core/clock.h"
#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "core/text/cnp_validator.h"
#include "modules/foi_matricole/fm_brute_processor.h"
#include "modules/foi_matricole/fm_document_nou.h"
#include "modules/foi_matricole/foi_matricole_api.h"
#include "modules/foi_matricole/foi_matricole_providers.h"
#include "modules/foi_matricole/screens/fm_result_list.h"
#include "modules/foi_matricole/screens/foi_matricole_module.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/form_dialog.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These two texts are more than captions: the chosen one is kept in m_tipDocument, compared in
// refresh() and sent with the document as its type. Rewording one changes the stored data too.
const QString kFoaie = QStringLiteral("FOAIE MATRICOLĂ");
const QString kAdeverinta = QStringLiteral("ADEVERINȚĂ DE STUDII");
const QString kHint = QStringLiteral("Nume, prenume sau CNP (minim 2 caractere)");

// The help line under the source buttons. The switch has no default branch, so a source added
// later gets an empty text until it has its own case.
QString ajutorSursa(SursaElev s)
{
    switch (s) {
    case SursaElev::velatro:
        return QStringLiteral("Importul automat al datelor (nume, părinți, clase, medii) se face DOAR pentru elevii "
                              "înscriși în catalogul online VELATRO.");
    case SursaElev::bazaProprie:
        return QStringLiteral("Caut printre elevii importați din Excel SIIIR (raport 400). Datele personale + matricol "
                              "se pre-completează automat.");
    case SursaElev::manual:
        return QStringLiteral("Introduci doar CNP; toate celelalte date (nume, părinți, clase, discipline) se "
                              "completează manual în editor.");
    }
    return {};
}

// A section label: one line in a small semi-bold face.
QLabel *eticheta(const QString &text)
{
    QLabel *l = plainLabel(text, QStringLiteral("font-size: 10.5pt; font-weight: 600;"));
    AppTheme::setRole(l, "fieldLabel");
    return l;
}

// A checkable button used as one option of a row. Auto-default is off because in a dialog an
// auto-default push button can be triggered by Enter, which would change a choice while the user
// types in a field.
QPushButton *chip(const QString &text, const QString &name)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    AppTheme::setRole(b, "chip");
    b->setCheckable(true);
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// An icon-only button, so the tooltip text also serves as its accessible name. Strong focus lets
// both Tab and a click give it the keyboard focus.
QToolButton *butonSterge(const QString &name, const QString &tooltip)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setIcon(Icons::icon(QStringLiteral("close"), AppTheme::grey, 18));
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip);
    return b;
}

QLabel *gri(const QString &text)
{
    QLabel *l = plainLabel(text, AppTheme::css(QStringLiteral("color: {grey}; font-size: 10pt;")));
    l->setWordWrap(true);
    return l;
}

// A clicked label toggles its check box, as a check box's own text would.
class ToggleOnClick : public QObject {
public:
    // The filter is owned by its parent, the label it watches, and only points to the check box,
    // which has to live as long as the label does. Both sit in the same dialog.
    ToggleOnClick(QCheckBox *box, QObject *parent)
        : QObject(parent)
        , m_box(box)
    {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
            m_box->toggle();
        // The event is passed on, so the label still handles the release itself.
        return false;
    }

private:
    QCheckBox *m_box;
};

} // namespace

// The widgets must exist before the first afiseazaCautare() and refresh(), as both write to them
// without null checks. An empty level is allowed: no level button is lit then and saving stays
// disabled until one is chosen or a search hit brings its own.
AdaugaDocumentDialog::AdaugaDocumentDialog(AppContext &ctx, std::optional<NivelFM> nivel, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
    , m_nivel(nivel)
{
    setObjectName(QStringLiteral("adaugaDocumentDialog"));
    setWindowTitle(QStringLiteral("Adaugă document nou"));
    setModal(true);
    m_cautare = FoiMatricole::providers(m_ctx).cautareEleviProvider();
    buildUi();
    connect(m_cautare.get(), &LoadingNotifier::changed, this, &AdaugaDocumentDialog::afiseazaCautare);
    // The search object is shared and may already hold a state; the connection reports only later
    // changes, so the present one is shown by hand.
    afiseazaCautare();
    refresh();
    fitToScreen();
}

AdaugaDocumentDialog::~AdaugaDocumentDialog()
{
    // The shared search outlives the dialog only while another screen watches it.
    if (m_cautare)
        m_cautare->clear();
}

// Blocks in the dialog's own event loop until it closes. True means that the caller's list is out
// of date, not merely that the user pressed save.
bool AdaugaDocumentDialog::deschide(AppContext &ctx, QWidget *parent, std::optional<NivelFM> nivel)
{
    AdaugaDocumentDialog d(ctx, nivel, parent);
    const bool accepted = d.exec() == QDialog::Accepted;
    // A document stored before a later step failed counts too: the list must show it.
    return accepted || d.m_creatCeva;
}

// Sizes the dialog to fit inside the parent's window, or the screen when there is no parent,
// leaving 48 pixels in each direction. In a 1280 by 720 window the width is min(760, 1232) = 760
// and the height min(820, 672) = 672. With no usable area it falls back to 760 by 720.
void AdaugaDocumentDialog::fitToScreen()
{
    QRect avail;
    if (QWidget *w = parentWidget() ? parentWidget()->window() : nullptr)
        avail = w->geometry();
    else if (QScreen *s = screen())
        avail = s->availableGeometry();
    setMaximumSize(760, 820);
    if (avail.isValid())
        resize(qMin(760, avail.width() - 48), qMin(820, avail.height() - 48));
    else
        resize(760, 720);
}

// --- layout ---

void AdaugaDocumentDialog::buildUi()
{
    auto *root = Layouts::vbox(this, {20, 18, 20, 16}, 8);

    QLabel *titlu = plainLabel(QStringLiteral("Adaugă document nou"),
                               QStringLiteral("font-size: 16pt; font-weight: bold;"), QStringLiteral("fmTitlu"));
    root->addWidget(titlu);
    root->addWidget(gri(QStringLiteral("Foaie matricolă sau Adeverință de studii")));
    root->addWidget(FormDialog::separator());

    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("fmForm"));
    auto *f = Layouts::vbox(form, {0, 4, 8, 4}, 12);
    f->addWidget(buildSursa());
    // The three sections are stacked in the same place of the form; refresh() shows the one that
    // belongs to the chosen source and hides the others.
    m_sectCatalog = buildSectiuneCatalog();
    m_sectBaza = buildSectiuneBaza();
    m_sectManual = buildSectiuneManual();
    f->addWidget(m_sectCatalog);
    f->addWidget(m_sectBaza);
    f->addWidget(m_sectManual);
    f->addWidget(buildTip());
    f->addWidget(buildNivel());
    m_nivelDetectat = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {warning}; font-size: 10pt;")),
                                 QStringLiteral("fmNivelDetectat"));
    m_nivelDetectat->setWordWrap(true);
    f->addWidget(m_nivelDetectat);
    f->addWidget(buildAvertizare());
    f->addWidget(buildRegistru());
    f->addStretch();
    QScrollArea *scroll = FormDialog::scrollArea(form);
    scroll->setObjectName(QStringLiteral("fmFormScroll"));
    // Tab goes to the fields, not to the scrolling frame around them.
    scroll->setFocusPolicy(Qt::NoFocus);
    // The scroll area takes the spare height, so the error line and the buttons added below it
    // stay in view however long the form gets.
    root->addWidget(scroll, 1);

    m_eroareLabel = plainLabel(QString(), QString(), QStringLiteral("fmEroare"));
    AppTheme::setRole(m_eroareLabel, "fieldError");
    m_eroareLabel->setWordWrap(true);
    m_eroareLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    root->addWidget(m_eroareLabel);

    const FormDialog::SaveButtons b = FormDialog::saveButtons(this, root, QStringLiteral("fmRenunta"), QStringLiteral("fmSalveaza"));
    m_renunta = b.renunta;
    m_salveaza = b.salveaza;
    m_salveazaSpinner = b.spinner;
    // The returned task is dropped and the coroutine runs on by itself. Nobody awaits it, so
    // _salveaza() has to catch request failures and show them in the form.
    connect(m_salveaza, &QPushButton::clicked, this, [this] { _salveaza(); });
}

QWidget *AdaugaDocumentDialog::buildSursa()
{
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 6);
    l->addWidget(eticheta(QStringLiteral("Sursa datelor elevului")));
    auto *row = Layouts::hbox(nullptr, 8);
    // Plain checkable buttons that Tab walks one by one (a button group
    // would keep Tab on one of them); refresh() keeps the chosen one checked.
    const std::pair<SursaElev, const char *> surse[] = {{SursaElev::velatro, "Caut din catalog VELATRO"},
                                                        {SursaElev::bazaProprie, "Caut din baza proprie"},
                                                        {SursaElev::manual, "Introduc manual"}};
    // Runs parallel to the array above: the same index must mean the same source in both. The
    // order also matters to refresh(), which compares the button's index with the numeric value of
    // SursaElev.
    const char *names[] = {"fmSursa_velatro", "fmSursa_bazaProprie", "fmSursa_manual"};
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = chip(QString::fromUtf8(surse[i].second), QString::fromLatin1(names[i]));
        m_sursaChips << b;
        const SursaElev s = surse[i].first;
        // A click toggles a checkable button by itself, so pressing the chosen one would switch it
        // off. setSursa() returns early in that case, and the refresh() after it puts the check
        // mark back.
        connect(b, &QPushButton::clicked, this, [this, s] {
            setSursa(s);
            refresh();
        });
        row->addWidget(b);
    }
    row->addStretch();
    l->addLayout(row);
    m_sursaAjutor = gri(QString());
    m_sursaAjutor->setObjectName(QStringLiteral("fmSursaAjutor"));
    l->addWidget(m_sursaAjutor);
    return w;
}

QWidget *AdaugaDocumentDialog::buildSectiuneCatalog()
{
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 6);
    l->addWidget(eticheta(QStringLiteral("1. Caută elev din catalog")));
    auto *row = new QHBoxLayout;
    m_cautareCtrl = new QLineEdit;
    m_cautareCtrl->setObjectName(QStringLiteral("fmCautare"));
    m_cautareCtrl->setPlaceholderText(kHint);
    m_cautareCtrl->setAccessibleName(QStringLiteral("Caută elev din catalog"));
    row->addWidget(m_cautareCtrl, 1);
    m_cautareSterge = butonSterge(QStringLiteral("fmCautareSterge"), QStringLiteral("Golește căutarea"));
    row->addWidget(m_cautareSterge);
    l->addLayout(row);
    connect(m_cautareCtrl, &QLineEdit::textChanged, this, &AdaugaDocumentDialog::onCautareText);
    connect(m_cautareSterge, &QToolButton::clicked, this, &AdaugaDocumentDialog::stergeCautare);

    // The page order is fixed by the addWidget() calls: 0 is the spinner, 1 the message text, 2
    // the list. afiseazaCautare() selects pages by these numbers.
    m_rezultate = new QStackedWidget;
    m_rezultate->setObjectName(QStringLiteral("fmRezultate"));
    m_rezultate->setMaximumHeight(160);
    auto *busy = new QWidget;
    auto *bl = new QHBoxLayout(busy);
    bl->addStretch();
    bl->addWidget(new Spinner(28));
    bl->addStretch();
    m_rezultate->addWidget(busy);
    m_rezultateText = gri(QString());
    m_rezultateText->setObjectName(QStringLiteral("fmRezultateText"));
    m_rezultateText->setContentsMargins(8, 8, 8, 8);
    m_rezultate->addWidget(m_rezultateText);
    m_rezultateModel = new QStandardItemModel(this);
    m_rezultateLista = FmRezultate::lista(m_rezultateModel, QStringLiteral("fmRezultateLista"));
    m_rezultateLista->setAccessibleName(QStringLiteral("Elevi găsiți în catalog"));
    connect(m_rezultateLista, &QListView::clicked, this, [this](const QModelIndex &i) { alegeHit(i.row()); });
    // Moving through the list with the arrow keys selects as well. A mouse click on a new row may
    // call alegeHit() twice, which does no harm: the second call finds the same student. The
    // clicked signal is still needed for a click on the row that is already current, which changes
    // nothing in the selection model.
    connect(m_rezultateLista->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        if (i.isValid())
            alegeHit(i.row());
    });
    m_rezultate->addWidget(m_rezultateLista);
    l->addWidget(m_rezultate);
    return w;
}

QWidget *AdaugaDocumentDialog::buildSectiuneBaza()
{
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 6);
    l->addWidget(eticheta(QStringLiteral("1. Caută elev din baza proprie")));
    auto *row = new QHBoxLayout;
    m_cautareBazaCtrl = new QLineEdit;
    m_cautareBazaCtrl->setObjectName(QStringLiteral("fmCautareBaza"));
    m_cautareBazaCtrl->setPlaceholderText(kHint);
    m_cautareBazaCtrl->setAccessibleName(QStringLiteral("Caută elev din baza proprie"));
    row->addWidget(m_cautareBazaCtrl, 1);
    m_cautareBazaSterge = butonSterge(QStringLiteral("fmCautareBazaSterge"), QStringLiteral("Golește căutarea"));
    row->addWidget(m_cautareBazaSterge);
    l->addLayout(row);
    connect(m_cautareBazaCtrl, &QLineEdit::textChanged, this, &AdaugaDocumentDialog::onCautareBazaText);
    connect(m_cautareBazaSterge, &QToolButton::clicked, this, &AdaugaDocumentDialog::stergeCautareBaza);

    // The same page numbers as in the catalogue section: 0 spinner, 1 message, 2 list.
    // _buildRezultateBazaProprie() relies on them.
    m_rezultateBaza = new QStackedWidget;
    m_rezultateBaza->setObjectName(QStringLiteral("fmRezultateBaza"));
    m_rezultateBaza->setMaximumHeight(220);
    auto *busy = new QWidget;
    auto *bl = new QHBoxLayout(busy);
    bl->addStretch();
    bl->addWidget(new Spinner(28));
    bl->addStretch();
    m_rezultateBaza->addWidget(busy);
    m_rezultateBazaText = gri(QString());
    m_rezultateBazaText->setObjectName(QStringLiteral("fmRezultateBazaText"));
    m_rezultateBazaText->setContentsMargins(8, 8, 8, 8);
    m_rezultateBaza->addWidget(m_rezultateBazaText);
    m_rezultateBazaModel = new QStandardItemModel(this);
    m_rezultateBazaLista = FmRezultate::lista(m_rezultateBazaModel, QStringLiteral("fmRezultateBazaLista"));
    m_rezultateBazaLista->setAccessibleName(QStringLiteral("Elevi găsiți în baza proprie"));
    connect(m_rezultateBazaLista, &QListView::clicked, this, [this](const QModelIndex &i) { alegeElevBaza(i.row()); });
    connect(m_rezultateBazaLista->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        if (i.isValid())
            alegeElevBaza(i.row());
    });
    m_rezultateBaza->addWidget(m_rezultateBazaLista);
    l->addWidget(m_rezultateBaza);
    return w;
}

QWidget *AdaugaDocumentDialog::buildSectiuneManual()
{
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 6);
    l->addWidget(eticheta(QStringLiteral("1. Cod numeric personal (13 cifre)")));
    m_cnpManualCtrl = new QLineEdit;
    m_cnpManualCtrl->setObjectName(QStringLiteral("fmCnpManual"));
    m_cnpManualCtrl->setPlaceholderText(QStringLiteral("ex. 5090915040039"));
    m_cnpManualCtrl->setAccessibleName(QStringLiteral("Cod numeric personal"));
    m_cnpManualCtrl->setMaxLength(13);
    // Accepts digits only and permits partial input while typing; whether the number is complete
    // and valid is decided in refresh() and _potSalva().
    m_cnpManualCtrl->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,13}")), this));
    l->addWidget(m_cnpManualCtrl);
    m_cnpValidRand = new QWidget;
    auto *vr = Layouts::hbox(m_cnpValidRand, {0, 0, 0, 0}, 6);
    m_cnpValidIcon = Icons::label(QStringLiteral("check"), AppTheme::success, 16);
    vr->addWidget(m_cnpValidIcon);
    m_cnpValid = plainLabel(QString(), QString(), QStringLiteral("fmCnpValid"));
    m_cnpValid->setWordWrap(true);
    vr->addWidget(m_cnpValid, 1);
    l->addWidget(m_cnpValidRand);
    // A changed number means another student, so a main document stored for the previous one no
    // longer counts as done.
    connect(m_cnpManualCtrl, &QLineEdit::textChanged, this, [this] {
        m_principalCreat = false;
        refresh();
    });
    return w;
}

QWidget *AdaugaDocumentDialog::buildTip()
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("fmTipBox"));
    AppTheme::setRole(box, "card");
    auto *l = Layouts::vbox(box, {12, 10, 12, 10}, 6);
    l->addWidget(eticheta(QStringLiteral("2. Tipul documentului")));
    auto *row = new QHBoxLayout;
    QPushButton *foaie = chip(kFoaie, QStringLiteral("fmTip_foaie"));
    QPushButton *adev = chip(kAdeverinta, QStringLiteral("fmTip_adeverinta"));
    m_tipChips << foaie << adev;
    row->addWidget(foaie);
    row->addWidget(adev);
    row->addStretch();
    l->addLayout(row);
    // The ids are the buttons' positions in m_tipChips: 0 is the sheet, 1 the certificate.
    // refresh() uses the same meaning when it sets the check marks.
    for (int id : {0, 1}) {
        connect(m_tipChips.at(id), &QPushButton::clicked, this, [this, id] {
            m_tipDocument = id == 1 ? kAdeverinta : kFoaie;
            refresh();
        });
    }
    return box;
}

QWidget *AdaugaDocumentDialog::buildNivel()
{
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 6);
    l->addWidget(eticheta(QStringLiteral("3. Nivel")));
    auto *row = Layouts::hbox(nullptr, 8);
    // The order has to follow the numeric values of NivelFM, because refresh() lights the button
    // whose index equals int(*m_nivel). The ::eticheta called here yields the text of a level; the
    // local helper of that name builds a label widget.
    for (NivelFM n : {NivelFM::primar, NivelFM::gim, NivelFM::lic, NivelFM::combinat}) {
        QPushButton *b = chip(::eticheta(n), QStringLiteral("fmNivel_") + nivelName(n));
        m_nivelChips << b;
        // As with the sources, setNivel() does nothing for the level already chosen, so refresh()
        // is called here to restore the check mark that the click removed.
        connect(b, &QPushButton::clicked, this, [this, n] {
            setNivel(n);
            refresh();
        });
        row->addWidget(b);
    }
    row->addStretch();
    l->addLayout(row);
    return w;
}

// Builds one warning frame with two independent parts: a note on partial history, and the notice
// of missing primary years with its check box. refresh() decides whether the frame shows and which
// of the parts is in it.
QWidget *AdaugaDocumentDialog::buildAvertizare()
{
    m_avertizare = new QFrame;
    m_avertizare->setObjectName(QStringLiteral("fmAvertizare"));
    m_avertizare->setProperty("level", QStringLiteral("warning"));
    m_avertizare->setStyleSheet(QStringLiteral("QFrame#fmAvertizare { border-radius: 8px; }"));
    auto *l = Layouts::vbox(m_avertizare, {12, 10, 12, 10}, 8);

    m_partialRand = new QWidget;
    auto *pr = Layouts::hbox(m_partialRand, {0, 0, 0, 0});
    auto *pi = Icons::label(QStringLiteral("fmWarning"), AppTheme::warning, 20);
    pr->addWidget(pi, 0, Qt::AlignTop);
    m_partialText = plainLabel(QString(), QString(), QStringLiteral("fmIstoricPartial"));
    m_partialText->setWordWrap(true);
    pr->addWidget(m_partialText, 1);
    l->addWidget(m_partialRand);

    m_faraPrimar = new QWidget;
    auto *fl = Layouts::vbox(m_faraPrimar, {0, 0, 0, 0}, 6);
    auto *fr = new QHBoxLayout;
    auto *fi = Icons::label(QStringLiteral("info"), AppTheme::warning, 20);
    fr->addWidget(fi, 0, Qt::AlignTop);
    QLabel *ft = plainLabel(QStringLiteral("Elevul nu are istoric primar (CP, I-IV) la această școală — probabil a făcut "
                                           "primarul altundeva."),
                            QString(), QStringLiteral("fmFaraPrimarText"));
    ft->setWordWrap(true);
    fr->addWidget(ft, 1);
    fl->addLayout(fr);
    auto *cr = new QHBoxLayout;
    m_creeazaPrimarBox = new QCheckBox;
    m_creeazaPrimarBox->setObjectName(QStringLiteral("fmCreeazaPrimar"));
    m_creeazaPrimarBox->setChecked(m_creeazaPrimar);
    m_creeazaPrimarBox->setAccessibleName(
        QStringLiteral("Generează automat și foaia matricolă PRIMARĂ goală (cu CNP + nume; restul se editează manual)."));
    cr->addWidget(m_creeazaPrimarBox, 0, Qt::AlignTop);
    // A check box's own text cannot wrap or mix styles, so the caption is a separate rich-text
    // label and the box itself stays without text. The event filter below makes the label
    // clickable.
    auto *ct = new Label(AppTheme::css(QStringLiteral("<b>Generează automat și foaia matricolă PRIMARĂ goală </b>"
                                                      "<span style=\"color: {grey}\">(cu CNP + nume; restul se "
                                                      "editează manual).</span>")));
    ct->setTextFormat(Qt::RichText);
    ct->setWordWrap(true);
    ct->setStyleSheet(QStringLiteral("color: palette(text);"));
    ct->installEventFilter(new ToggleOnClick(m_creeazaPrimarBox, ct));
    cr->addWidget(ct, 1);
    fl->addLayout(cr);
    // Connected after the initial setChecked(), so that building the form does not run refresh()
    // while later widgets, such as the register fields and the save button, do not exist yet.
    connect(m_creeazaPrimarBox, &QCheckBox::toggled, this, [this](bool on) {
        m_creeazaPrimar = on;
        refresh();
    });
    l->addWidget(m_faraPrimar);
    return m_avertizare;
}

QWidget *AdaugaDocumentDialog::buildRegistru()
{
    auto *w = new QWidget;
    auto *g = Layouts::grid(w, {0, 0, 0, 0});
    g->setHorizontalSpacing(12);
    g->setVerticalSpacing(6);
    QLabel *nrLabel = eticheta(QStringLiteral("4. Nr. Registru Intrări-Ieșiri (opțional)"));
    nrLabel->setWordWrap(true);
    g->addWidget(nrLabel, 0, 0, Qt::AlignBottom);
    QLabel *dataLabel = eticheta(QStringLiteral("5. Data Registru (opțional — apasă × pentru a o lăsa goală)"));
    dataLabel->setWordWrap(true);
    g->addWidget(dataLabel, 0, 1, Qt::AlignBottom);
    m_nrRegistruCtrl = new QLineEdit;
    m_nrRegistruCtrl->setObjectName(QStringLiteral("fmNrRegistru"));
    m_nrRegistruCtrl->setPlaceholderText(QStringLiteral("ex. 2841"));
    m_nrRegistruCtrl->setAccessibleName(QStringLiteral("Nr. Registru Intrări-Ieșiri"));
    m_nrRegistruCtrl->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this));
    g->addWidget(m_nrRegistruCtrl, 1, 0, Qt::AlignTop);
    m_dataRegistru = new DateField(QStringLiteral("Data registru"), QStringLiteral("dd.MM.yyyy"));
    m_dataRegistru->setObjectName(QStringLiteral("fmDataRegistru"));
    const QDate azi = Clock::today();
    // Allows dates from the start of 2000 up to 365 days ahead. The field starts at today and can
    // be emptied, in which case _salveaza() sends no register date.
    m_dataRegistru->setRange(QDate(2000, 1, 1), azi.addDays(365));
    m_dataRegistru->setDate(azi);
    m_dataRegistru->setClearable(QStringLiteral("necompletat (se scrie cu pixul)"),
                                 QStringLiteral("Șterge data — rămâne goală (se va scrie cu pixul pe PDF)"));
    g->addWidget(m_dataRegistru, 1, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    connect(m_nrRegistruCtrl, &QLineEdit::textChanged, this, &AdaugaDocumentDialog::refresh);
    return w;
}

// --- state changes ---

void AdaugaDocumentDialog::setSursa(SursaElev s)
{
    if (s == m_sursa)
        return;
    m_sursa = s;
    m_principalCreat = false;
    if (s != SursaElev::bazaProprie) {
        m_elevBazaSelectat.reset();
        m_cautareBazaCtrl->clear();
        // clear() emits no signal when the field was already empty, so the handler is called
        // directly to make sure that the current result holder is let go.
        onCautareBazaText(QString());
    }
    if (s != SursaElev::velatro) {
        m_elevSelectat.reset();
        m_cautareCtrl->clear();
        m_cautare->clear();
    }
    m_cnpManualCtrl->clear();
    refresh();
}

// The stored-document flag belongs to one level: after a change, the document for the new level
// still has to be created.
void AdaugaDocumentDialog::setNivel(std::optional<NivelFM> n)
{
    if (n == m_nivel)
        return;
    m_nivel = n;
    m_principalCreat = false;
    refresh();
}

// Only the search changes here. A student already chosen stays chosen while the text is edited,
// and is marked again if the new results contain the same personal number.
void AdaugaDocumentDialog::onCautareText(const QString &text)
{
    m_cautare->cauta(text);
    refresh();
}

void AdaugaDocumentDialog::stergeCautare()
{
    m_cautareCtrl->clear();
    m_elevSelectat.reset();
    m_principalCreat = false;
    // Clearing the field has already started a search for an empty text through onCautareText() if
    // there was something to clear; this resets the shared search in either case.
    m_cautare->clear();
    refresh();
}

void AdaugaDocumentDialog::onCautareBazaText(const QString &text)
{
    const QString t = text.trimmed();
    // Fewer than two characters after trimming means no search. Without a holder refresh() hides
    // the result panel, so the rows left in the list are not seen.
    if (t.size() < 2) {
        m_baza.reset();
        _buildRezultateBazaProprie();
        refresh();
        return;
    }
    // Every edit asks anew; the holder of an older text is let go, so its late answer is dropped.
    auto holder = FoiMatricole::providers(m_ctx).bazaProprieCautaProvider.watch(t);
    // Trimming can leave the text unchanged: going from "Pop" to "Pop " gives the same key and the
    // same holder, which would show its old answer again. Invalidating it asks for the data anew.
    if (holder == m_baza)
        FoiMatricole::providers(m_ctx).bazaProprieCautaProvider.invalidate(t);
    m_baza = holder;
    // The same holder can come back for the same text, and the unique connection keeps one change
    // from rebuilding the list several times.
    connect(m_baza.get(), &LoadingNotifier::changed, this, &AdaugaDocumentDialog::_buildRezultateBazaProprie, Qt::UniqueConnection);
    _buildRezultateBazaProprie();
    refresh();
}

void AdaugaDocumentDialog::stergeCautareBaza()
{
    m_cautareBazaCtrl->clear();
    m_elevBazaSelectat.reset();
    m_principalCreat = false;
    // Repeats the reset for the case where the field was already empty and clear() sent no signal.
    // It also ends in refresh(), so the selection dropped above disappears from the form.
    onCautareBazaText(QString());
}

// Makes a search result the chosen student and takes over its level when it has one. That also
// happens when the current row is clicked again, so a level changed by hand goes back to the
// detected one.
void AdaugaDocumentDialog::alegeHit(int row)
{
    if (row < 0 || row >= m_hituri.size())
        return;
    const ElevSearchResult &hit = m_hituri.at(row);
    // Choosing the same student again keeps the flag, so a retry after a partial failure still
    // skips the document already stored. A different personal number clears it.
    if (!m_elevSelectat || m_elevSelectat->cnp != hit.cnp)
        m_principalCreat = false;
    m_elevSelectat = hit;
    FmRezultate::marcheaza(m_rezultateModel, row);
    if (hit.nivel)
        setNivel(hit.nivel);
    refresh();
}

// Works like alegeHit() but compares idBaza instead of the personal number, and leaves the level
// as it is, so the user has to set the level separately.
void AdaugaDocumentDialog::alegeElevBaza(int row)
{
    if (row < 0 || row >= m_eleviBaza.size())
        return;
    const BazaProprieElev &e = m_eleviBaza.at(row);
    if (!m_elevBazaSelectat || m_elevBazaSelectat->idBaza != e.idBaza)
        m_principalCreat = false;
    m_elevBazaSelectat = e;
    FmRezultate::marcheaza(m_rezultateBazaModel, row);
    refresh();
}

// Shows the state of the shared search. Loading and error only switch the page and leave m_hituri
// as it was; a result replaces both m_hituri and the list rows, which must stay in step because
// alegeHit() uses the row number as an index.
void AdaugaDocumentDialog::afiseazaCautare()
{
    const CautareEleviState &s = m_cautare->state();
    switch (s.kind) {
    case CautareEleviState::Kind::Loading:
        m_rezultate->setCurrentIndex(0);
        return;
    case CautareEleviState::Kind::Error:
        m_rezultateText->setText(QStringLiteral("Eroare: ") + s.error);
        m_rezultate->setCurrentIndex(1);
        return;
    case CautareEleviState::Kind::Result:
        break;
    }
    m_hituri = s.rezultate;
    // Emptying and refilling the model moves the current row. With the selection model's signals
    // blocked, that is not taken for a choice by the user, which would select a student and change
    // the level.
    QSignalBlocker block(m_rezultateLista->selectionModel());
    m_rezultateModel->clear();
    // Stays -1 when the chosen student is not among the new results; the selection itself is kept.
    int ales = -1;
    for (int i = 0; i < m_hituri.size(); ++i) {
        const ElevSearchResult &h = m_hituri.at(i);
        QString detalii = QStringLiteral("CNP %1  ·  %2  ·  %3").arg(h.cnp).arg(h.numeClasa, h.anScolar);
        if (h.nivel)
            detalii += QStringLiteral("  ·  nivel: ") + ::eticheta(*h.nivel);
        FmRezultate::adauga(m_rezultateModel, h.numeComplet(), detalii);
        if (m_elevSelectat && m_elevSelectat->cnp == h.cnp)
            ales = i;
    }
    FmRezultate::marcheaza(m_rezultateModel, ales);
    if (m_hituri.isEmpty()) {
        m_rezultateText->setText(QStringLiteral("Niciun elev găsit."));
        m_rezultate->setCurrentIndex(1);
    } else {
        m_rezultate->setCurrentIndex(2);
    }
}

// Shows the holder's present state, whichever of its changes caused the call. As it reads m_baza
// and not the sender, a signal from an earlier holder can only redraw the current one. Rows and
// m_eleviBaza are replaced together, since alegeElevBaza() indexes one by the other.
void AdaugaDocumentDialog::_buildRezultateBazaProprie()
{
    if (!m_baza)
        return;
    if (m_baza->isLoading()) {
        m_rezultateBaza->setCurrentIndex(0);
        return;
    }
    if (m_baza->hasError()) {
        m_rezultateBazaText->setText(QStringLiteral("Eroare: ") + m_baza->error());
        m_rezultateBaza->setCurrentIndex(1);
        return;
    }
    m_eleviBaza = m_baza->value();
    // Blocked for the same reason as in the catalogue list: rebuilding the rows must not pick a
    // student.
    QSignalBlocker block(m_rezultateBazaLista->selectionModel());
    m_rezultateBazaModel->clear();
    int ales = -1;
    for (int i = 0; i < m_eleviBaza.size(); ++i) {
        const BazaProprieElev &e = m_eleviBaza.at(i);
        QString detalii = QStringLiteral("CNP %1").arg(e.cnp);
        const QString nastere = e.dataSiLoculNasterii();
        if (!nastere.isEmpty())
            detalii += QStringLiteral("  ·  ") + nastere;
        const QString matricol = e.matricolFormatat();
        if (!matricol.isEmpty())
            detalii += QStringLiteral("  ·  matricol ") + matricol;
        FmRezultate::adauga(m_rezultateBazaModel, e.numeComplet(), detalii);
        if (m_elevBazaSelectat && m_elevBazaSelectat->idBaza == e.idBaza)
            ales = i;
    }
    FmRezultate::marcheaza(m_rezultateBazaModel, ales);
    if (m_eleviBaza.isEmpty()) {
        m_rezultateBazaText->setText(QStringLiteral("Niciun elev găsit în baza proprie. Importă din Excel sau adaugă manual."));
        m_rezultateBaza->setCurrentIndex(1);
    } else {
        m_rezultateBaza->setCurrentIndex(2);
    }
}

// Brings the widgets in line with the members. It can be called at any time once the form is built
// and any number of times in a row; code that changes a member shown here has to call it
// afterwards.
void AdaugaDocumentDialog::refresh()
{
    m_sursaAjutor->setText(ajutorSursa(m_sursa));
    m_sectCatalog->setVisible(m_sursa == SursaElev::velatro);
    m_sectBaza->setVisible(m_sursa == SursaElev::bazaProprie);
    m_sectManual->setVisible(m_sursa == SursaElev::manual);
    for (int i = 0; i < m_sursaChips.size(); ++i)
        m_sursaChips.at(i)->setChecked(i == int(m_sursa));
    for (int i = 0; i < m_tipChips.size(); ++i)
        m_tipChips.at(i)->setChecked((i == 1) == (m_tipDocument == kAdeverinta));

    m_cautareSterge->setVisible(!m_cautareCtrl->text().isEmpty());
    // The trimmed length counts, so "a " keeps the panel hidden while "ab" shows it.
    m_rezultate->setVisible(m_cautareCtrl->text().trimmed().size() >= 2);
    m_cautareBazaSterge->setVisible(!m_cautareBazaCtrl->text().isEmpty());
    m_rezultateBaza->setVisible(m_baza != nullptr);

    const QString cnp = m_cnpManualCtrl->text();
    m_cnpValidRand->setVisible(!cnp.isEmpty());
    if (!cnp.isEmpty()) {
        const std::optional<QString> problema = CnpValidator::valideaza(cnp.trimmed());
        m_cnpValid->setText(problema ? *problema : QStringLiteral("CNP valid"));
        m_cnpValidIcon->setVisible(!problema);
        m_cnpValid->setStyleSheet(AppTheme::css(problema ? QStringLiteral("color: {error}; font-size: 10pt;")
                                                         : QStringLiteral("color: {success}; font-size: 10pt;")));
    }

    for (int i = 0; i < m_nivelChips.size(); ++i)
        m_nivelChips.at(i)->setChecked(m_nivel && i == int(*m_nivel));

    // Choosing a hit copies its level into m_nivel, so the two differ only after the level was
    // changed by hand. m_elevSelectat is empty for the other sources, which keeps the note away
    // from them.
    const bool notaNivel = m_elevSelectat && m_elevSelectat->nivel && m_elevSelectat->nivel != m_nivel;
    m_nivelDetectat->setVisible(notaNivel);
    if (notaNivel)
        m_nivelDetectat->setText(QStringLiteral("Nivel detectat din ultima clasă: ")
                                 + ::eticheta(*m_elevSelectat->nivel) + QStringLiteral(" (ai schimbat manual)"));

    // _trebuieAvertizare() is true only with both a student and a level present, which is what
    // allows the dereferences in the block below.
    const bool avertizare = m_sursa == SursaElev::velatro && _trebuieAvertizare();
    m_avertizare->setVisible(avertizare);
    if (avertizare) {
        const bool partial = m_elevSelectat->estePartialPentru(*m_nivel);
        m_partialRand->setVisible(partial);
        if (partial)
            m_partialText->setText(_mesajIstoricPartial());
        m_faraPrimar->setVisible(*m_nivel == NivelFM::gim && m_elevSelectat->nuAreLa(NivelFM::primar));
    }

    // An error stays on screen while the form is edited; it is removed when the next save starts.
    m_eroareLabel->setVisible(m_eroare.has_value());
    m_eroareLabel->setText(m_eroare.value_or(QString()));

    m_renunta->setEnabled(!m_salvare);
    m_salveaza->setEnabled(!m_salvare && _potSalva());
    m_salveaza->setIcon(m_salvare ? QIcon() : Icons::icon(QStringLiteral("save"), Qt::white, 20));
    m_salveaza->setText(m_salvare ? QString() : QStringLiteral("Salvează"));
    m_salveazaSpinner->setVisible(m_salvare);
    // Centres a 20-pixel spinner on the button, whose icon and text are blank meanwhile: a width
    // of 120 puts it at x = 50. The position is computed anew on each refresh while saving.
    if (m_salvare)
        m_salveazaSpinner->move((m_salveaza->width() - 20) / 2, (m_salveaza->height() - 20) / 2);
    for (QPushButton *b : m_sursaChips)
        b->setEnabled(!m_salvare);
}

// --- rules ---

bool AdaugaDocumentDialog::_potSalva() const
{
    if (!m_nivel)
        return false;
    switch (m_sursa) {
    case SursaElev::velatro:
        return m_elevSelectat.has_value();
    case SursaElev::bazaProprie:
        return m_elevBazaSelectat.has_value();
    case SursaElev::manual: {
        const QString cnp = m_cnpManualCtrl->text().trimmed();
        // The field can hold a shorter number while it is being typed, hence the length check
        // besides the validity check.
        return cnp.size() == 13 && CnpValidator::esteValid(cnp);
    }
    }
    return false;
}

// Yields 0 when there is no student or number. During a save this does not occur, as _potSalva()
// has already required one; thirteen digits also fit easily into qint64.
qint64 AdaugaDocumentDialog::_cnpFinal() const
{
    switch (m_sursa) {
    case SursaElev::velatro:
        return m_elevSelectat ? m_elevSelectat->cnp : 0;
    case SursaElev::bazaProprie:
        return m_elevBazaSelectat ? m_elevBazaSelectat->cnp : 0;
    case SursaElev::manual: {
        bool ok = false;
        const qint64 v = m_cnpManualCtrl->text().trimmed().toLongLong(&ok);
        return ok ? v : 0;
    }
    }
    return 0;
}

bool AdaugaDocumentDialog::_trebuieAvertizare() const
{
    return m_elevSelectat && m_nivel && FmDocumentNou::trebuieAvertizare(*m_elevSelectat, *m_nivel);
}

QString AdaugaDocumentDialog::_mesajIstoricPartial() const
{
    return m_elevSelectat && m_nivel ? FmDocumentNou::mesajIstoricPartial(*m_elevSelectat, *m_nivel) : QString();
}

// --- saving ---

QCoro::Task<void> AdaugaDocumentDialog::_salveaza()
{
    // Stops a second save from starting while one is under way, and one started with incomplete
    // data.
    if (m_salvare || !_potSalva())
        co_return;
    m_salvare = true;
    m_eroare.reset();
    refresh();

    QPointer<AdaugaDocumentDialog> self(this);
    ApiService &api = m_ctx.api();
    FmDocumentNou::DateComune c;
    c.cnp = _cnpFinal();
    bool nrOk = false;
    // An empty field fails the conversion, and the register number is then left unset instead of
    // being sent as 0.
    const qint64 nr = m_nrRegistruCtrl->text().trimmed().toLongLong(&nrOk);
    if (nrOk)
        c.nrRegistru = nr;
    if (m_dataRegistru->hasDate())
        c.dataRegistru = m_dataRegistru->date().toString(QStringLiteral("yyyy-MM-dd"));
    c.tipDocument = m_tipDocument;
    // Local copies of the choices. Much of the form stays editable while the requests run, and the
    // dialog may be gone when they return, so the later steps must not read the members again.
    const NivelFM nivel = *m_nivel;
    const SursaElev sursa = m_sursa;
    const std::optional<ElevSearchResult> hit = m_elevSelectat;
    const std::optional<BazaProprieElev> elevBaza = m_elevBazaSelectat;
    // The order of the conditions matters: hit has a value for certain only when the source is the
    // catalogue. The level check limits the extra sheet to lower-secondary documents, even if the
    // box was left ticked for another level.
    const bool cuPrimar = sursa == SursaElev::velatro && m_creeazaPrimar && nivel == NivelFM::gim && hit->nuAreLa(NivelFM::primar);
    bool principalCreat = m_principalCreat;
    QString unitate;
    if (const std::optional<UserSession> &s = m_ctx.auth().session())
        unitate = s->unitateNume.trimmed();

    std::exception_ptr failure;
    try {
        // Skipped on a retry after the main document was stored and only the primary sheet failed.
        if (!principalCreat) {
            json::object master;
            json::array pag1;
            json::array discipline;
            if (sursa == SursaElev::velatro) {
                auto brutTask = FoiMatricole::Api(api).bruteData(c.cnp);
                const json::object brut = co_await std::move(brutTask);
                const FmBruteProcessor procesor(brut, nivel, c.nrRegistru, c.dataRegistru, c.tipDocument);
                const json::object doc = procesor.proceseaza();
                // A part missing from the processed data leaves its variable empty, so the insert
                // still gets all its arguments.
                if (const json::object *m = jr::objectAt(doc, "master"))
                    master = *m;
                if (const json::array *p = jr::arrayAt(doc, "pag1"))
                    pag1 = *p;
                if (const json::array *d = jr::arrayAt(doc, "discipline"))
                    discipline = *d;
            } else if (sursa == SursaElev::bazaProprie) {
                // Students from the school's own list bring personal data but no grades, so
                // discipline stays empty.
                pag1 = FmDocumentNou::pag1BazaProprie(*elevBaza, nivel, unitate, Clock::today());
                master = FmDocumentNou::masterBazaProprie(*elevBaza, c);
            } else {
                // Only the personal number and the common fields are known here; the first page
                // and the disciplines go out empty.
                master = FmDocumentNou::masterManual(c);
            }
            auto insert = FoiMatricole::Api(api).insertBrut(std::move(discipline), std::move(master), nivelName(nivel),
                                                            std::move(pag1));
            co_await std::move(insert);
            principalCreat = true;
            // Recorded right after the insert and before the next request, so that a failure of
            // the second step does not lose the fact that the first succeeded. The local flag is
            // set as well, because the error text below needs it.
            if (self) {
                self->m_principalCreat = true;
                self->m_creatCeva = true;
            }
        }
        // Sent only after the main document is stored, because an exception from the first insert
        // skips this block. The sheet carries no disciplines and no first-page rows, just the
        // master data with the name.
        if (cuPrimar) {
            auto primar = FoiMatricole::Api(api).insertBrut(json::array(), FmDocumentNou::masterPrimarGol(c, hit->numeComplet()),
                                                            nivelName(NivelFM::primar), json::array());
            co_await std::move(primar);
        }
    } catch (...) {
        // The exception is kept and handled after the block, so that success and failure share the
        // same check that the dialog still exists.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_salvare = false;
    if (!failure) {
        m_principalCreat = false;
        m_creatCeva = true;
        // Closed meanwhile (Esc): nothing left to close.
        if (isVisible())
            accept();
        co_return;
    }
    QString text = FmDocumentNou::textEroare(failure);
    // Tells the user that just the second step is missing. m_principalCreat is still set at this
    // point, so pressing save again goes straight to the primary sheet, unless the student, source
    // or level is changed first.
    if (principalCreat && cuPrimar)
        text += QStringLiteral("\nDocumentul de nivel ") + ::eticheta(nivel)
                + QStringLiteral(" a fost creat; lipsește foaia matricolă PRIMARĂ goală. „Salvează” o creează acum "
                                 "doar pe ea.");
    m_eroare = text;
    refresh();
}
