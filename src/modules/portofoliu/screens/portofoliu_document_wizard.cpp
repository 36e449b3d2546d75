// The fixed document wizard. Every step's controls are made once and kept,
// so what the teacher typed survives moving between steps; the stepper only
// shows the open step's body under its header. A student list that arrives
// after another class was chosen, and any answer after the wizard closed,
// are dropped.
#include "modules/portofoliu/screens/portofoliu_document_wizard.h"

#include "modules/portofoliu/screens/portofoliu_common.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/captioned_field.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

using namespace Portofoliu;

namespace {

// The wizard's captions break over lines.
const CaptionStyle kField{.spacing = 3, .buddy = false, .wordWrap = true};

// The size policy keeps the size hint independent of the items' texts, so a long class or category
// name does not widen the wizard once the list is filled. The minimum width of 320 then decides
// how narrow the box may get.
QComboBox *combo(const QString &name)
{
    auto *c = new QComboBox;
    c->setObjectName(name);
    c->setMinimumWidth(320);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

QPlainTextEdit *area(const QString &name, int lines, const QString &hint = QString())
{
    auto *t = new QPlainTextEdit;
    t->setObjectName(name);
    t->setPlaceholderText(hint);
    // Tab moves on to the next control instead of entering a tab character, so the form can be
    // filled from the keyboard.
    t->setTabChangesFocus(true);
    // Room for the asked lines plus 18 pixels for the frame and margins; the box may grow 40 more.
    // With a line spacing of 16, three lines give 66 at least and 106 at most.
    const int h = QFontMetrics(t->font()).lineSpacing() * lines + 18;
    t->setMinimumHeight(h);
    t->setMaximumHeight(h + 40);
    return t;
}

QLineEdit *line(const QString &name, const QString &hint = QString())
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setPlaceholderText(hint);
    return e;
}

// Made without text: the caller sets it, at once for the "no student" note and in refreshPas1 for
// the "no classes" one, which also decides when either is seen.
QLabel *notice(const QString &name)
{
    auto *l = plainLabel(QString(), QString(), name);
    l->setWordWrap(true);
    l->setStyleSheet(AppTheme::css(
        QStringLiteral("QLabel { background: {primaryTint}; color: {primaryDark}; border-radius: 6px; padding: 10px; }")));
    return l;
}

} // namespace

// The position in this list is also the index into m_scoruri, and the code is the key under
// "profil" in the request. Adding, removing or moving an entry therefore has to go together with
// m_scoruri. The list is built on the first call and lives on, so the reference stays valid.
const QList<std::pair<QString, QString>> &PortofoliuDocumentWizard::aptitudini()
{
    static const QList<std::pair<QString, QString>> a{
        {QStringLiteral("logico_matematic"), QStringLiteral("Logico-matematic")},
        {QStringLiteral("lingvistic"), QStringLiteral("Lingvistic")},
        {QStringLiteral("vizual_spatial"), QStringLiteral("Vizual-spațial")},
        {QStringLiteral("kinestezic"), QStringLiteral("Kinestezic")},
        {QStringLiteral("muzical"), QStringLiteral("Muzical")},
        {QStringLiteral("interpersonal"), QStringLiteral("Interpersonal")},
        {QStringLiteral("intrapersonal"), QStringLiteral("Intrapersonal")},
    };
    return a;
}

// The code is kept as the combo's item data and ends up in m_perioada; the label is for display.
// "anual" has to stay in the list, because the combo's handler falls back to it.
const QList<std::pair<QString, QString>> &PortofoliuDocumentWizard::perioade()
{
    static const QList<std::pair<QString, QString>> p{
        {QStringLiteral("modul1"), QStringLiteral("Modulul I (sept-oct)")},
        {QStringLiteral("modul2"), QStringLiteral("Modulul II (nov-dec)")},
        {QStringLiteral("modul3"), QStringLiteral("Modulul III (ian-feb)")},
        {QStringLiteral("modul4"), QStringLiteral("Modulul IV (mar-apr)")},
        {QStringLiteral("modul5"), QStringLiteral("Modulul V (mai-iun)")},
        {QStringLiteral("anual"), QStringLiteral("Anual (toate modulele)")},
    };
    return p;
}

// The code is what the request carries as "categorie"; the label may be reworded without touching
// the data sent.
const QList<std::pair<QString, QString>> &PortofoliuDocumentWizard::categoriiPii()
{
    static const QList<std::pair<QString, QString>> c{
        {QStringLiteral("remediere"), QStringLiteral("Remediere — corectare lacune")},
        {QStringLiteral("consolidare"), QStringLiteral("Consolidare — întărire cunoștințe")},
        {QStringLiteral("aprofundare"), QStringLiteral("Aprofundare — gândire critică")},
        {QStringLiteral("aplicare"), QStringLiteral("Aplicare — situații din viața reală")},
    };
    return c;
}

// The code is sent as "tip_ces". "altul" has to stay in the list, since the combo's handler falls
// back to it when an item carries no code.
const QList<std::pair<QString, QString>> &PortofoliuDocumentWizard::tipuriCes()
{
    static const QList<std::pair<QString, QString>> t{
        {QStringLiteral("dizabilitate_intelectuala"), QStringLiteral("Dizabilitate intelectuală")},
        {QStringLiteral("tulburari_invatare"), QStringLiteral("Tulburări de învățare (dislexie, discalculie, etc.)")},
        {QStringLiteral("tulburari_limbaj"), QStringLiteral("Tulburări de limbaj")},
        {QStringLiteral("dizabilitate_fizica"), QStringLiteral("Dizabilitate fizică / neuromotorie")},
        {QStringLiteral("dizabilitate_senzoriala"), QStringLiteral("Dizabilitate senzorială (văz/auz)")},
        {QStringLiteral("tulburari_comportament"), QStringLiteral("Tulburări de comportament")},
        {QStringLiteral("tsa"), QStringLiteral("Tulburări spectru autist (TSA)")},
        {QStringLiteral("adhd"), QStringLiteral("ADHD")},
        {QStringLiteral("supradotat"), QStringLiteral("Supradotat")},
        {QStringLiteral("altul"), QStringLiteral("Alt tip CES")},
    };
    return t;
}

// buildPas1 asks for this text for each kind, but refreshPas1 shows it just for those whose rule
// needs no student. A kind not named here gets the general sentence at the end.
QString PortofoliuDocumentWizard::infoFaraElev(const QString &tip)
{
    if (tip == u"plan_managerial_diriginte")
        return QStringLiteral("Planul managerial e pentru ÎNTREAGA CLASĂ (toți elevii) — nu se selectează un elev specific.");
    if (tip == u"fisa_observare_lectie")
        return QStringLiteral("Fișa de observare ține de un CADRU DIDACTIC + lecție (nu de un elev anume).");
    if (tip == u"adeverinta_participare")
        return QStringLiteral("Adeverința de participare ține de o ACTIVITATE/PROIECT. Poți completa numele unui elev "
                              "specific la „Rol participare\" dacă e cazul.");
    if (tip == u"convocare_sedinta_parinti")
        return QStringLiteral("Convocarea e pentru părinții ÎNTREGII CLASE.");
    return QStringLiteral("Acest tip de document nu se referă la un elev specific.");
}

// The grey example in the theme field. A kind not named here gets an empty string, which leaves
// the field without a placeholder.
QString PortofoliuDocumentWizard::hintTemaPerTip(const QString &tip)
{
    if (tip == u"plan_managerial_diriginte")
        return QStringLiteral("ex: dezvoltare colectivitate, prevenire absenteism, orientare școlară");
    if (tip == u"fisa_observare_lectie")
        return QStringLiteral("ex: Aplicarea ecuațiilor de gradul I în viața reală");
    if (tip == u"adeverinta_participare")
        return QStringLiteral("ex: Olimpiada de matematică etapa locală");
    if (tip == u"convocare_sedinta_parinti")
        return QStringLiteral("ex: Discuții rezultate semestriale + activități viitoare");
    return {};
}

// The parameters are moved into the base first, so m_r and m_pasi are worked out from the base's
// m_p and not from the moved-from argument. The body then builds the step controls, records their
// starting values, draws the first state and starts the loads, in that order.
PortofoliuDocumentWizard::PortofoliuDocumentWizard(AppContext &ctx, WizardParams params, QWidget *parent)
    : PortofoliuWizardBaza(ctx, std::move(params),
                           {.latime = 420, .numarElevi = true, .faraBlocati = false, .tooltipElev = true, .idDisciplina = true}, parent)
    , m_r(regulaTip(m_p.tip))
    , m_pasi(pasi(m_p.tip))
{
    setObjectName(QStringLiteral("portofoliuWizard"));

    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    auto *inner = new QWidget;
    auto *col = Layouts::vbox(inner, {24, 16, 24, 24});
    // The layout has no parent until addLayout hands it to the column. The loop below then adds a
    // header and a body in turn for each step, so an open body appears right under its own header.
    m_stepper = Layouts::vbox(nullptr, 4);
    col->addLayout(m_stepper);
    col->addStretch();
    scroll->setWidget(inner);
    m_pages->addWidget(scroll);

    for (int i = 0; i < m_pasi.size(); ++i) {
        StepUi ui{};
        auto *head = new QWidget;
        head->setObjectName(QStringLiteral("wizHeader_%1").arg(i));
        auto *hl = Layouts::hbox(head, {0, 6, 0, 2});
        ui.number = plainLabel(QString::number(i + 1));
        ui.number->setFixedSize(28, 28);
        ui.number->setAlignment(Qt::AlignCenter);
        ui.title = plainLabel(QString(), QString(), QStringLiteral("wizTitle_%1").arg(i));
        hl->addWidget(ui.number);
        hl->addWidget(ui.title, 1);
        m_stepper->addWidget(head);

        ui.body = new QFrame;
        ui.body->setObjectName(QStringLiteral("wizBody_%1").arg(i));
        AppTheme::setRole(ui.body, "card");
        auto *bl = Layouts::vbox(ui.body, {18, 14, 18, 14}, 10);
        // Builds the step's inputs and sets the member pointers to them. This happens once per
        // step, so moving between steps just hides and shows what is here.
        bl->addWidget(stepBody(m_pasi[i]));
        auto *controls = new QHBoxLayout;
        ui.forward = new QPushButton;
        ui.forward->setObjectName(QStringLiteral("wizForward_%1").arg(i));
        ui.forward->setMinimumWidth(150);
        // The ring is a child of the button placed by hand, outside any layout. The leading blanks
        // that refresh puts before the button's text while generating leave it room.
        ui.ring = new Spinner(16, Qt::white, ui.forward);
        ui.ring->move(12, 10);
        ui.ring->hide();
        ui.backButton = new QPushButton(QStringLiteral("Înapoi"));
        ui.backButton->setObjectName(QStringLiteral("wizBack_%1").arg(i));
        AppTheme::setRole(ui.backButton, "text");
        ui.backButton->setVisible(i > 0);
        controls->addWidget(ui.forward);
        controls->addWidget(ui.backButton);
        controls->addStretch();
        bl->addLayout(controls);
        m_stepper->addWidget(ui.body);
        // The role of the button is fixed here and captured by value. With four steps, the buttons
        // of steps 0 to 2 move on and that of step 3 generates.
        const bool last = i == m_pasi.size() - 1;
        connect(ui.forward, &QPushButton::clicked, this, [this, last] {
            if (last)
                _genereaza();
            else
                next();
        });
        connect(ui.backButton, &QPushButton::clicked, this, &PortofoliuDocumentWizard::back);
        // m_ui runs parallel to m_pasi: refresh uses one index for the widgets and for the title
        // of a step.
        m_ui.append(ui);
    }
    // Has to follow the loop, because _campuriSpecifice reads the inputs the steps create. The
    // snapshot includes defaults such as the slider scores and the CES type, so hasUnsavedChanges
    // does not take them for something the teacher entered.
    m_initial = _campuriSpecifice();
    // The bodies have not been hidden so far; this first drawing leaves just the open step's body
    // in view and fills in titles, numbers and button texts.
    refresh();
    // Classes are needed by all kinds, since genereazaTask refuses to go on without one; the
    // disciplines are fetched when the kind's rule asks for them.
    loadClaseTask();
    if (m_r.disciplina)
        loadDisciplineTask();
}

bool PortofoliuDocumentWizard::hasUnsavedChanges() const
{
    // Once a result is there the work has been delivered, so closing loses nothing.
    if (m_result)
        return false;
    // The context is tested by itself because _campuriSpecifice leaves it out. Blanks alone do not
    // count, and m_context is null for a kind whose rule has no context field.
    const bool context = m_context && !m_context->toPlainText().trimmed().isEmpty();
    // Being past the first step is enough to count as a change. The specific fields are compared
    // by value, so a slider moved away and back again is no change.
    return m_current > 0 || context || _campuriSpecifice() != m_initial;
}

QString PortofoliuDocumentWizard::stepTitle(int i) const
{
    // value() returns a default-constructed step for an index out of range, where operator[] would
    // assert or read past the end.
    switch (m_pasi.value(i)) {
    case Pas::Clasa:
        return m_r.elev ? QStringLiteral("Selectează clasa și elevul") : QStringLiteral("Selectează clasa");
    case Pas::DisciplinaPerioada:
        return QStringLiteral("Disciplină / Perioadă");
    case Pas::Detalii:
        return m_p.tip == u"notificare_parinti" ? QStringLiteral("Descrierea situației *") : QStringLiteral("Detalii specifice");
    case Pas::Confirmare:
        return m_p.ai ? QStringLiteral("Confirmare + generare AI") : QStringLiteral("Confirmare + generare");
    }
    return {};
}

// Called from the constructor, once for each entry of m_pasi. A step the kind does not have is not
// built and its member pointers stay unset, which is why refresh tests m_disciplinaBox.
// refreshPas1 and refreshFinal use their widgets without a test, so each kind's list needs the
// steps Clasa and Confirmare.
QWidget *PortofoliuDocumentWizard::stepBody(Pas p)
{
    switch (p) {
    case Pas::Clasa:
        return buildPas1();
    case Pas::DisciplinaPerioada:
        return buildPas2();
    case Pas::Detalii:
        return buildPas3();
    case Pas::Confirmare:
        return buildPasFinal();
    }
    return new QWidget;
}

// Spinners, notices and combos for all situations are stacked in one column; refreshPas1 then
// shows those that fit the state of the loads and the kind's rule.
QWidget *PortofoliuDocumentWizard::buildPas1()
{
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 0, 0, 0});
    m_claseSpinner = new Spinner(28);
    l->addWidget(m_claseSpinner, 0, Qt::AlignLeft);
    m_faraClase = notice(QStringLiteral("wizFaraClase"));
    l->addWidget(m_faraClase);
    m_clasaCombo = combo(QStringLiteral("wizClasa"));
    m_clasaCombo->setPlaceholderText(QStringLiteral("Alege clasa"));
    m_clasaBox = captioned(QStringLiteral("Clasa"), m_clasaCombo, kField);
    l->addWidget(m_clasaBox);
    // activated is emitted when the user picks an item, not when code fills the list or sets the
    // index, so loading the classes does not start a choice by itself.
    connect(m_clasaCombo, &QComboBox::activated, this, &PortofoliuDocumentWizard::chooseClass);
    m_eleviSpinner = new Spinner(24);
    l->addWidget(m_eleviSpinner, 0, Qt::AlignLeft);
    m_elevCombo = combo(QStringLiteral("wizElev"));
    m_elevCombo->setPlaceholderText(QStringLiteral("Alege elevul"));
    m_elevBox = captioned(QStringLiteral("Elev"), m_elevCombo, kField);
    l->addWidget(m_elevBox);
    connect(m_elevCombo, &QComboBox::activated, this, &PortofoliuDocumentWizard::chooseElev);
    m_infoFaraElev = notice(QStringLiteral("wizInfoFaraElev"));
    m_infoFaraElev->setText(infoFaraElev(m_p.tip));
    l->addWidget(m_infoFaraElev);
    return w;
}

QWidget *PortofoliuDocumentWizard::buildPas2()
{
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 0, 0, 0});
    m_disciplinaCombo = combo(QStringLiteral("wizDisciplina"));
    m_disciplinaCombo->setPlaceholderText(QStringLiteral("Alege disciplina"));
    m_disciplinaBox = captioned(QStringLiteral("Disciplina (din lista ta)"), m_disciplinaCombo, kField);
    l->addWidget(m_disciplinaBox);
    connect(m_disciplinaCombo, &QComboBox::activated, this, &PortofoliuDocumentWizard::chooseDisciplina);
    m_perioadaCombo = combo(QStringLiteral("wizPerioada"));
    for (const auto &[code, label] : perioade())
        m_perioadaCombo->addItem(label, code);
    // Shows the period m_perioada already holds, so the combo and the value to be sent agree
    // before the teacher touches anything. This has to come after the items are added, or findData
    // would return -1 and nothing would be selected.
    m_perioadaCombo->setCurrentIndex(m_perioadaCombo->findData(m_perioada));
    connect(m_perioadaCombo, &QComboBox::activated, this, [this](int i) {
        const QString v = m_perioadaCombo->itemData(i).toString();
        // An item without a code counts as the whole year, so m_perioada is not left empty by a
        // choice.
        m_perioada = v.isEmpty() ? QStringLiteral("anual") : v;
        // The summary of the last step shows the period, so it has to be drawn again.
        refresh();
    });
    auto *per = captioned(QStringLiteral("Perioada (modul școlar)"), m_perioadaCombo, kField,
                          fieldNote(QStringLiteral("Notele și absențele se citesc automat din catalog pentru intervalul ales")));
    // The combo is made even for kinds without a period and merely hidden, so m_perioadaCombo can
    // be used wherever this step exists.
    per->setVisible(m_r.perioada);
    l->addWidget(per);
    return w;
}

// Each block depends on a flag of m_r, and _campuriSpecifice reads the inputs back under the same
// flags. A new input needs its flag tested in both places, otherwise a pointer that was not set
// would be read. The blocks are independent, so a kind may show several of them one under the
// other.
QWidget *PortofoliuDocumentWizard::buildPas3()
{
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 10);
    if (m_r.categoriePii) {
        m_categorieCombo = combo(QStringLiteral("wizCategorie"));
        m_categorieCombo->setPlaceholderText(QStringLiteral("Selectează categoria"));
        for (const auto &[code, label] : categoriiPii())
            m_categorieCombo->addItem(label, code);
        // Adding the first item to a combo can select it; -1 takes that back and shows the
        // placeholder. m_categorie then stays empty until the teacher picks, and the request
        // carries no "categorie".
        m_categorieCombo->setCurrentIndex(-1);
        connect(m_categorieCombo, &QComboBox::activated, this, [this](int i) {
            m_categorie = m_categorieCombo->itemData(i).toString();
            refresh();
        });
        l->addWidget(captioned(QStringLiteral("Categoria intervenției"), m_categorieCombo, kField));
    }
    if (m_r.gardner) { // _buildGardnerSection
        auto *cap = plainLabel(QStringLiteral("Profil aptitudinal Gardner (1-10):"));
        AppTheme::setRole(cap, "fieldLabel");
        l->addWidget(cap);
        for (int i = 0; i < aptitudini().size(); ++i) { // _slider
            auto *row = new QHBoxLayout;
            auto *name = plainLabel(aptitudini()[i].second);
            name->setMinimumWidth(140);
            auto *s = new QSlider(Qt::Horizontal);
            s->setObjectName(QStringLiteral("wizSlider_") + aptitudini()[i].first);
            s->setRange(1, 10);
            s->setSingleStep(1);
            s->setPageStep(1);
            s->setTickPosition(QSlider::TicksBelow);
            // Set before the signal is connected, so building the row does not write to m_scoruri.
            // The tooltip and the "n/10" label are filled from the slider afterwards for the same
            // reason.
            s->setValue(m_scoruri[size_t(i)]);
            s->setToolTip(QString::number(s->value()));
            auto *value = plainLabel(QStringLiteral("%1/10").arg(s->value()), QStringLiteral("font-weight: bold;"));
            value->setMinimumWidth(44);
            // i is the aptitude's position and so the slot of its score. No refresh is needed: the
            // summary does not list the scores, and the row updates its own label and tooltip.
            connect(s, &QSlider::valueChanged, this, [this, i, s, value](int v) {
                m_scoruri[size_t(i)] = v;
                s->setToolTip(QString::number(v));
                value->setText(QStringLiteral("%1/10").arg(v));
            });
            row->addWidget(name);
            row->addWidget(s, 1);
            row->addWidget(value);
            l->addLayout(row);
            m_sliders.append(s);
        }
        m_interese = area(QStringLiteral("wizInterese"), 2);
        m_obsDiriginte = area(QStringLiteral("wizObsDiriginte"), 2);
        m_obsConsilier = area(QStringLiteral("wizObsConsilier"), 2);
        l->addWidget(captioned(QStringLiteral("Interese declarate elev (opțional)"), m_interese, kField));
        l->addWidget(captioned(QStringLiteral("Observații diriginte (opțional)"), m_obsDiriginte, kField));
        l->addWidget(captioned(QStringLiteral("Observații consilier școlar (opțional)"), m_obsConsilier, kField));
    }
    if (m_r.ces) { // _buildCesSection
        m_cesCombo = combo(QStringLiteral("wizTipCes"));
        for (const auto &[code, label] : tipuriCes())
            m_cesCombo->addItem(label, code);
        // Selects the type m_tipCes starts with. Unlike the category, this field has a value from
        // the beginning, and it is sent even if the teacher leaves it alone.
        m_cesCombo->setCurrentIndex(m_cesCombo->findData(m_tipCes));
        connect(m_cesCombo, &QComboBox::activated, this, [this](int i) {
            const QString v = m_cesCombo->itemData(i).toString();
            m_tipCes = v.isEmpty() ? QStringLiteral("altul") : v;
            refresh();
        });
        l->addWidget(captioned(QStringLiteral("Tipul CES"), m_cesCombo, kField));
        m_nrCertificat = line(QStringLiteral("wizNrCertificat"));
        l->addWidget(captioned(QStringLiteral("Nr. certificat CJRAE (opțional)"), m_nrCertificat, kField));
    }
    if (m_r.temaActivitate) {
        m_tema = line(QStringLiteral("wizTema"), hintTemaPerTip(m_p.tip));
        l->addWidget(captioned(QStringLiteral("Introduceți tema"), m_tema, kField));
    }
    if (m_r.cadruObservat) {
        m_cadruObservat = line(QStringLiteral("wizCadruObservat"), QStringLiteral("ex: prof. Ionescu Maria"));
        l->addWidget(captioned(QStringLiteral("Cadru didactic observat (nume complet)"), m_cadruObservat, kField));
    }
    if (m_r.dataActivitate) {
        m_dataActivitate = line(QStringLiteral("wizDataActivitate"), QStringLiteral("ex: 15-17 mai 2026"));
        m_rol = line(QStringLiteral("wizRol"), QStringLiteral("ex: participant, coordonator, prezentator"));
        l->addWidget(captioned(QStringLiteral("Data / perioada activității"), m_dataActivitate, kField));
        l->addWidget(captioned(QStringLiteral("Rol elev/participant (opțional)"), m_rol, kField));
    }
    if (m_r.context) {
        // For a parents' notice the context is the text of the document itself, so the caption and
        // the example change. Whether it may be left empty is decided by m_r.contextObligatoriu in
        // genereazaTask, not here.
        const bool notificare = m_p.tip == u"notificare_parinti";
        m_context = area(QStringLiteral("wizContext"), 3,
                         notificare ? QStringLiteral("ex: Elevul a acumulat 12 absențe nemotivate în ultima săptămână...")
                                    : QString());
        l->addWidget(captioned(notificare ? QStringLiteral("Descrierea situației * (text care apare ca atare în notificare)")
                                          : QStringLiteral("Observații / context suplimentar (opțional)"),
                               m_context, kField));
    }
    return w;
}

QWidget *PortofoliuDocumentWizard::buildPasFinal()
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("wizSummary"));
    // QLabel derives from QFrame, so a plain QFrame rule would draw the border and background
    // around each label in the box as well. The object name limits the first rule to the box, and
    // the second keeps the labels transparent.
    box->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#wizSummary { background: {successTint}; border: 1px solid {successLight}; border-radius: 8px; }"
                                                    "QFrame#wizSummary QLabel { background: transparent; }")));
    auto *l = Layouts::vbox(box, {14, 12, 14, 12});
    auto *head = new QHBoxLayout;
    auto *icon = Icons::label(m_p.ai ? QStringLiteral("verified") : QStringLiteral("check"), AppTheme::successDark, 22);
    m_summaryHead = plainLabel(m_p.ai ? QStringLiteral("Pregătit pentru generare AI")
                                      : QStringLiteral("Pregătit pentru generare (fără AI)"),
                               AppTheme::css(QStringLiteral("font-weight: bold; font-size: 12pt; color: {successDark};")),
                               QStringLiteral("wizSummaryHead"));
    head->addWidget(icon);
    head->addWidget(m_summaryHead, 1);
    l->addLayout(head);
    // Left empty here; refreshFinal fills it from the current choices.
    m_summaryRows = Layouts::vbox(nullptr, 2);
    l->addLayout(m_summaryRows);
    return box;
}

// The rows in display order. Student, class, discipline and category appear once they are chosen.
// Period and CES type hold a default from the start, so the kind's rule decides about them
// instead. Before any choice, a kind with neither of these gives the "Document:" row alone.
QList<std::pair<QString, QString>> PortofoliuDocumentWizard::confirmationRows() const
{
    QList<std::pair<QString, QString>> rows{{QStringLiteral("Document:"), m_p.denumire}};
    if (m_elev) {
        rows.append({QStringLiteral("Elev:"), m_elev->displayName()});
        rows.append({QStringLiteral("CNP:"), m_elev->cnp});
    }
    if (m_clasa)
        rows.append({QStringLiteral("Clasa:"), m_clasa->numeClasa});
    if (m_disciplina)
        rows.append({QStringLiteral("Disciplina:"), m_disciplina->numeDisciplina});
    if (m_r.perioada)
        rows.append({QStringLiteral("Perioada:"), m_perioada});
    if (m_categorie)
        rows.append({QStringLiteral("Categorie:"), m_categorie->toUpper()});
    if (m_r.ces)
        rows.append({QStringLiteral("Tip CES:"), m_tipCes});
    return rows;
}

// Rebuilds the rows from scratch on each refresh, so the summary follows the choices without the
// handlers having to know which row is theirs.
void PortofoliuDocumentWizard::refreshFinal()
{
    // takeAt hands the item over to the caller, so the widget and the item are both deleted here.
    // Taking the item out first means the layout no longer refers to a row when its widget goes.
    // The rows are widgets, so layout() is null and deleting it does nothing.
    while (QLayoutItem *it = m_summaryRows->takeAt(0)) {
        delete it->widget();
        delete it->layout();
        delete it;
    }
    for (const auto &[label, value] : confirmationRows()) { // _row
        auto *row = new QWidget;
        auto *h = Layouts::hbox(row, {0, 0, 0, 0});
        auto *k = plainLabel(label, AppTheme::css(QStringLiteral("color: {textSecondary};")));
        k->setMinimumWidth(110);
        auto *v = plainLabel(value, QStringLiteral("font-weight: 600;"));
        v->setWordWrap(true);
        h->addWidget(k, 0, Qt::AlignTop);
        h->addWidget(v, 1);
        m_summaryRows->addWidget(row);
    }
}

// The step is in one of three states: classes loading (the spinner), loaded but none suitable (the
// notice), or a list to choose from (the class box and what depends on it).
void PortofoliuDocumentWizard::refreshPas1()
{
    m_claseSpinner->setVisible(m_claseLoading);
    // An empty list means "no classes" once loading is over; before that it just means the answer
    // has not come.
    const bool none = !m_claseLoading && m_clase.isEmpty();
    m_faraClase->setVisible(none);
    if (none) {
        // With "all" no filter applied, so the teacher has no classes at all. Otherwise classes
        // may exist but of another type, and the text names the type this document needs.
        m_faraClase->setText(m_p.claseAplicabile == u"all"
                                 ? QStringLiteral("Nu aveți clase alocate.")
                                 : QStringLiteral("Nu aveți clase de tipul „") + m_p.claseAplicabile
                                       + QStringLiteral("\" alocate. Acest document se generează doar pentru aceste clase."));
    }
    const bool list = !m_claseLoading && !none;
    m_clasaBox->setVisible(list);
    m_eleviSpinner->setVisible(list && m_r.elev && m_eleviLoading);
    // The student box waits for a filled list. While the students load the spinner stands in its
    // place, and with an empty list neither is shown.
    m_elevBox->setVisible(list && m_r.elev && !m_eleviLoading && !m_elevi.isEmpty());
    m_infoFaraElev->setVisible(list && !m_r.elev);
}

// Draws everything from the members: the current step, the loads, the choices and m_generating.
// Code that changes one of these calls this afterwards. The teacher's inputs are shown or hidden
// but not written to, so calling it again loses nothing typed.
void PortofoliuDocumentWizard::refresh()
{
    // Needs at least one step: with none the upper bound would be -1, below the lower one, which
    // std::clamp does not allow.
    m_current = std::clamp(m_current, 0, int(m_pasi.size()) - 1);
    for (int i = 0; i < m_ui.size(); ++i) {
        StepUi &ui = m_ui[i];
        // With m_current at 1, step 0 gets a check on the primary colour, step 1 shows "2" on the
        // same colour, and step 2 shows "3" on the grey of the borders.
        const bool done = i < m_current;
        const bool active = i <= m_current;
        ui.number->setText(done ? QStringLiteral("✓") : QString::number(i + 1));
        ui.number->setStyleSheet(QStringLiteral("border-radius: 14px; font-weight: bold; color: white; background: %1;")
                                     .arg((active ? AppTheme::primary : AppTheme::border).name()));
        ui.title->setText(stepTitle(i));
        ui.title->setStyleSheet(active ? QStringLiteral("font-weight: bold; font-size: 12pt;")
                                       : AppTheme::css(QStringLiteral("font-size: 12pt; color: {textSecondary};")));
        ui.body->setVisible(i == m_current);
        const bool last = i == m_ui.size() - 1;
        // Disabled on all steps, so a running request also blocks moving forward, not just a
        // second generation.
        ui.forward->setEnabled(!m_generating);
        ui.ring->setVisible(m_generating);
        if (m_generating) {
            ui.forward->setIcon(QIcon());
            // The leading blanks push the text to the right of the ring placed on the button's
            // left edge, and the icon is removed for the same reason.
            ui.forward->setText(last ? QStringLiteral("     Generez...") : QStringLiteral("     Următor"));
        } else {
            ui.forward->setIcon(Icons::icon(last ? QStringLiteral("verified") : QStringLiteral("send"), Qt::white, 18));
            ui.forward->setText(last ? QStringLiteral("Generează") : QStringLiteral("Următor"));
        }
    }
    refreshPas1();
    // Null when the kind has no discipline and period step. An empty list hides the box instead of
    // offering a combo without choices.
    if (m_disciplinaBox)
        m_disciplinaBox->setVisible(m_r.disciplina && !m_discipline.isEmpty());
    refreshFinal();
}

// Moves on without checking the step being left, so the teacher can look ahead. Missing choices
// are reported by genereazaTask at the end.
void PortofoliuDocumentWizard::next()
{
    if (m_current < m_pasi.size() - 1) {
        ++m_current;
        refresh();
    }
}

void PortofoliuDocumentWizard::back()
{
    if (m_current > 0) {
        --m_current;
        refresh();
    }
}

QList<ClassRoom> PortofoliuDocumentWizard::clasePotrivite(const QList<ClassRoom> &toate)
{
    return filtrareClase(toate, m_p.claseAplicabile, m_p.clasaDiriginte);
}

// Used in two ways: as the kind's own part of the request, and as the snapshot hasUnsavedChanges
// compares with the starting one. It must therefore depend on nothing but the inputs and change
// nothing. Each block reads widgets that buildPas3 makes under the same flag.
json::object PortofoliuDocumentWizard::_campuriSpecifice() const
{
    json::object c;
    // "Filled" means any text at all: a field of blanks is sent empty.
    const auto filled = [&c](const char *key, const QString &text) {
        if (!text.isEmpty())
            c[key] = jr::toJson(text.trimmed());
    };
    if (m_r.categoriePii && m_categorie)
        c["categorie"] = jr::toJson(*m_categorie);
    if (m_r.gardner) {
        json::object profil;
        // The scores go out as whole numbers under the codes of aptitudini(), for example
        // "muzical": 7 when that slider stands at 7.
        for (int i = 0; i < aptitudini().size(); ++i)
            profil[aptitudini()[i].first.toStdString()] = std::lround(double(m_scoruri[size_t(i)]));
        // Part of the profile even when empty, while the two observations below are left out when
        // nothing was typed.
        profil["interese_text"] = jr::toJson(m_interese->toPlainText().trimmed());
        c["profil"] = std::move(profil);
        filled("observatii_diriginte", m_obsDiriginte->toPlainText());
        filled("observatii_consilier", m_obsConsilier->toPlainText());
    }
    if (m_r.ces) {
        c["tip_ces"] = jr::toJson(m_tipCes);
        filled("nr_certificat_CJRAE", m_nrCertificat->text());
    }
    if (m_r.temaActivitate)
        filled("tema", m_tema->text());
    if (m_r.cadruObservat)
        filled("cadru_observat", m_cadruObservat->text());
    if (m_r.dataActivitate) {
        filled("data_activitate", m_dataActivitate->text());
        filled("rol_participare", m_rol->text());
    }
    return c;
}

// Checks the choices, builds the request, sends it and shows the result page. The checks run
// before anything is built, and each shows its message and leaves the wizard as it was.
QCoro::Task<void> PortofoliuDocumentWizard::genereazaTask()
{
    // A second call while a request is running ends here, even if it did not come from the
    // disabled button.
    if (m_generating)
        co_return;
    // Tested before the class, so for a kind about one student the message names the student
    // first. m_elev stays optional for other kinds and is tested again below.
    if (m_r.elev && !m_elev) {
        m_bar->showError(QStringLiteral("Selectează un elev"));
        co_return;
    }
    // m_clasa is read further down for the number of students, so it has to be set from here on.
    if (!m_clasa) {
        m_bar->showError(QStringLiteral("Selectează o clasă"));
        co_return;
    }
    // Null for kinds without a context field, which then send an empty context. The text is
    // trimmed first, so blanks do not pass for the required description.
    const QString context = m_context ? m_context->toPlainText().trimmed() : QString();
    if (m_r.contextObligatoriu && context.isEmpty()) {
        m_bar->showWarning(QStringLiteral("Descrierea situației este obligatorie pentru notificare"));
        co_return;
    }
    json::object campuri = _campuriSpecifice();
    // A document about the whole class carries the number of its students in place of a student's
    // data.
    if (!m_r.elev)
        campuri["nr_elevi_clasa"] = m_clasa->numarElevi;
    DocumentGenerareCerere c = cerereStandard(context);
    if (m_elev) {
        c.cnpElev = m_elev->cnp;
        c.idEleviSiiir = m_elev->idEleviSiiir;
        c.numeElev = m_elev->displayName();
    }
    c.campuriSpecifice = std::move(campuri);

    auto request = trimite(std::move(c), QStringLiteral("Eroare: "));
    // The answer is kept in the coroutine's own frame, so testing it does not touch the wizard,
    // which may be gone by now. Nothing of the object may be used before the test below.
    const bool generat = co_await std::move(request);
    if (!generat)
        co_return; // refused, or the wizard closed meanwhile
    // Draws the buttons again from the state after the request. The result page is built next and
    // reads m_result, so this part must be reached on success alone.
    refresh();
    m_resultPage = buildRezultat();
    showRezultat(m_resultPage);
}

// Needs m_result to be set, since it is read without a test. The page is built after the answer
// because its title and duration come from it.
QWidget *PortofoliuDocumentWizard::buildRezultat()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("wizRezultat"));
    auto *l = new QVBoxLayout(w);
    l->addStretch();
    auto *icon = Icons::label(QStringLiteral("verified"), AppTheme::success, 96);
    icon->setAlignment(Qt::AlignCenter);
    l->addWidget(icon);
    auto *head = plainLabel(m_p.denumire + QStringLiteral(" generat cu succes!"),
                            AppTheme::css(QStringLiteral("font-size: 16pt; font-weight: bold; color: {successDark};")),
                            QStringLiteral("wizRezultatTitlu"));
    head->setAlignment(Qt::AlignCenter);
    head->setWordWrap(true);
    l->addWidget(head);
    auto *titlu = plainLabel(jr::text(*m_result, "titlu"), QStringLiteral("font-size: 12pt;"), QStringLiteral("wizRezultatDoc"));
    titlu->setAlignment(Qt::AlignCenter);
    titlu->setWordWrap(true);
    l->addWidget(titlu);
    const json::value *ms = jr::member(*m_result, "durata_ms");
    // The JSON parser stores whole numbers as int64, or as uint64 when they are too large for
    // that, so both are accepted. An absent duration, or one sent as text or with decimals, leaves
    // the line out.
    if (ms && (ms->is_int64() || ms->is_uint64())) {
        const qint64 v = ms->is_int64() ? ms->as_int64() : qint64(ms->as_uint64());
        // Whole seconds, rounded down: 12900 ms reads "12s" and anything under 1000 ms reads "0s".
        auto *d = plainLabel(QStringLiteral("Durata: %1s").arg(v / 1000),
                             AppTheme::css(QStringLiteral("color: {textSecondary};")), QStringLiteral("wizDurata"));
        d->setAlignment(Qt::AlignCenter);
        l->addWidget(d);
    }
    auto *done = new QPushButton(QStringLiteral("Înapoi la portofoliu"));
    done->setObjectName(QStringLiteral("wizInapoiPortofoliu"));
    done->setIcon(Icons::icon(QStringLiteral("check"), Qt::white, 18));
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &PortofoliuDocumentWizard::inapoiLaPortofoliu);
    l->addSpacing(12);
    l->addWidget(done, 0, Qt::AlignCenter);
    l->addStretch();
    done->setFocus();
    return w;
}
