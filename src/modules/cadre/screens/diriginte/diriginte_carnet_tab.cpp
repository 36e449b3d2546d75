// One student's record book beside the class list. Only the record book of
// the student chosen last is shown: an answer for an earlier choice is
// dropped. The PDF leaves a temporary copy in this run's own folder (removed
// when the application quits) and opens in the preview, where it is saved.
#include "modules/cadre/screens/diriginte/diriginte_tabs.h"

#include "core/clock.h"
#include "core/text/format_ro.h"
#include "documents/carnet/pdf_carnet_service.h"
#include "modules/cadre/screens/cadre_common.h"
#include "platform/desktop.h"
#include "platform/private_files.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/expandable_card.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/tap_card.h"
#include "ui/layouts.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Diriginte {

namespace {
// Passed to the preview by pdfTask under the key "saveTooltip"; this tab does not show it itself.
const QString kSaveTip = QString::fromUtf8("Salvează și deschide (pentru tipărire folosește print-ul aplicației sistem)");

// Fixes the text format so that a name or mark containing "<b>" is shown letter for letter; a
// QLabel left to itself guesses the format and could render it as rich text. Colours are written
// as names in braces, such as {primaryDark}, and AppTheme::css puts in the real ones.
QLabel *plain(const QString &text, const QString &style = QString())
{
    auto *l = new Label(text);
    l->setTextFormat(Qt::PlainText);
    if (!style.isEmpty())
        l->setStyleSheet(AppTheme::css(style));
    return l;
}

// Failure is thrown, so that pdfTask treats a copy that cannot be written just like a PDF that
// cannot be built: both end in its one catch. The message leaves as UTF-8 through toStdString and
// returns through fromStdString, which keeps the Romanian letters.
void writeCopy(const QString &path, const QByteArray &bytes)
{
    // The record book names the student: the user's alone, no link followed.
    QString motiv;
    // Both values go into a single arg call, so a path that itself contains "%2" is not filled in
    // a second time, as it would be with two chained calls.
    if (!PrivateFiles::writeFile(path, bytes, &motiv))
        throw std::runtime_error(QString::fromUtf8("Fișierul %1 nu a putut fi scris: %2").arg(path, motiv).toStdString());
}
} // namespace

// Builds the frame once: the class list on the left, a stack of three pages on the right. Later
// the render methods refill only the list, its heading and the record book page, and switch
// between pages.
CarnetTab::CarnetTab(AppContext &ctx, MessageBar *bar, QWidget *parent)
    : Tab(ctx, bar, parent)
{
    setObjectName(QStringLiteral("carnetTab"));
    auto *panes = new QWidget;
    auto *h = Layouts::hbox(panes, {0, 0, 0, 0}, 0);

    auto *left = new QFrame;
    left->setObjectName(QStringLiteral("carnetElevi"));
    left->setFixedWidth(280);
    left->setAttribute(Qt::WA_StyledBackground, true);
    // The selector names the object because QLabel is itself a QFrame: a bare "QFrame" rule would
    // give every label inside the pane the same background and border.
    left->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#carnetElevi { background: {white}; border-right: 1px solid {divider}; }")));
    auto *ll = Layouts::vbox(left, {0, 0, 0, 0}, 0);
    auto *head = new QFrame;
    head->setObjectName(QStringLiteral("carnetEleviHead"));
    head->setAttribute(Qt::WA_StyledBackground, true);
    head->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#carnetEleviHead { background: {primaryTint}; }")));
    auto *hl = Layouts::hbox(head, {12, 10, 12, 10});
    auto *hi = Icons::label(QStringLiteral("group"), AppTheme::primary, 20);
    hl->addWidget(hi);
    // Stays empty until renderList writes the heading with the number of students.
    m_listHeader = plain(QString(), QStringLiteral("font-weight: 700; color: {primaryDark};"));
    m_listHeader->setObjectName(QStringLiteral("eleviHeader"));
    hl->addWidget(m_listHeader, 1);
    ll->addWidget(head);
    auto *listScroll = Layouts::scrollArea();
    auto *listInner = new QWidget;
    m_list = Layouts::vbox(listInner, {6, 6, 6, 6}, 2);
    listScroll->setWidget(listInner);
    ll->addWidget(listScroll, 1);
    h->addWidget(left);

    // A page's index is the order in which it is added, and renderRight selects by number: 0 the
    // invitation, 1 the spinner, 2 the record book. A page inserted between them shifts those
    // numbers.
    m_right = new QStackedWidget;
    m_right->setObjectName(QStringLiteral("carnetRight"));
    auto *invite = new QWidget;
    invite->setObjectName(QStringLiteral("carnetInvite"));
    auto *il = new QVBoxLayout(invite);
    il->addStretch();
    auto *badge = Icons::label(QStringLiteral("badge"), AppTheme::textHint, 64);
    badge->setAlignment(Qt::AlignCenter);
    il->addWidget(badge);
    auto *it = plain(QString::fromUtf8("Selectați un elev din lista din stânga"),
                     QStringLiteral("color: {textSecondary}; font-size: 12pt;"));
    it->setAlignment(Qt::AlignCenter);
    il->addWidget(it);
    il->addStretch();
    m_right->addWidget(invite);
    auto *busy = spinnerPage(36);
    m_right->addWidget(busy);
    // column hands back the page's layout through m_view, which renderRight empties and refills
    // for each record book.
    m_right->addWidget(column(&m_view));
    h->addWidget(m_right, 1);

    // Both panes are given to the status view, so loading or failing to load the class list
    // concerns the whole tab, while a record book has its own spinner page on the right.
    m_status = statusOver(panes);
    // Must come last: loadEleviTask begins by using m_status, and its answer fills m_list,
    // m_listHeader and m_right.
    _loadElevi();
}

// Loads the class list. m_elevi is replaced only by a good answer; on failure it keeps its former
// content and the error view shows the message.
QCoro::Task<void> CarnetTab::loadEleviTask()
{
    m_status->showLoading();
    auto request = LatestRequest::guard(this, &m_loads, Cadre::api(m_ctx),
                                        [](const CadreApiService &s) { return s.getEleviClasa(); });
    auto r = co_await std::move(request);
    // Without an answer the view is left alone, since a newer load counted in m_loads may already
    // be in charge of it.
    if (!r)
        co_return;
    if (!r->ok()) {
        m_status->showError(r->failure);
        co_return;
    }
    m_elevi = jr::objects(*r->value);
    renderList();
    // The right pane is drawn from the current state too. After the first load nobody is chosen
    // yet, so this gives the invitation.
    renderRight();
    m_status->showContent();
}

// Rebuilds the whole list on each call, also when only the choice has changed, because a row's
// colours are fixed when it is made.
void CarnetTab::renderList()
{
    clearLayout(m_list);
    m_listHeader->setText(QStringLiteral("Elevi (%1)").arg(m_elevi.size()));
    for (int i = 0; i < m_elevi.size(); ++i) {
        const json::object &e = m_elevi[i];
        // m_ales is empty until the first click, so at first no row is marked. The comparison is
        // by id and not by position, so the mark follows the student if a reload changes the
        // order.
        const bool chosen = m_ales && *m_ales == elevId(e);
        auto *row = new TapCard;
        row->setObjectName(QStringLiteral("elev_%1").arg(i));
        row->setProperty("chosen", chosen);
        row->setStyleSheet(AppTheme::css(chosen ? QStringLiteral("TapCard { background: {primaryTint}; border: none; border-radius: 6px; }")
                                                : QStringLiteral("TapCard { background: transparent; border: none; border-radius: 6px; }"
                                                                 "TapCard:focus { border: 1px solid {primaryLight}; }")));
        auto *h = Layouts::hbox(row, {8, 5, 8, 5}, 10);
        auto *n = new Label(QString::number(i + 1));
        n->setObjectName(QStringLiteral("pos"));
        n->setFixedSize(26, 26);
        n->setAlignment(Qt::AlignCenter);
        n->setStyleSheet(AppTheme::css(chosen ? QStringLiteral("background: {primary}; color: white; border-radius: 13px; font-weight: 700;")
                                              : QStringLiteral("background: {surfaceGrey}; color: {textBody}; border-radius: 13px;")));
        h->addWidget(n);
        auto *name = plain(numeLista(e), chosen ? QStringLiteral("color: {primaryDark}; font-weight: 600;")
                                                : QStringLiteral("color: {text};"));
        h->addWidget(name, 1);
        // e refers into m_elevi, which a reload replaces, so the click handler keeps its own copy
        // of the student.
        const json::object entry = e;
        connect(row, &TapCard::clicked, this, [this, entry] { _loadCarnet(entry); });
        m_list->addWidget(row);
    }
    m_list->addStretch();
}

// Picks the page from two fields. Loading is tested first, so the spinner wins whatever m_carnet
// holds; with neither a load nor a record book the invitation shows, which is also the case after
// a failed request.
void CarnetTab::renderRight()
{
    if (m_carnetLoading) {
        m_right->setCurrentIndex(1);
        return;
    }
    if (!m_carnet) {
        m_right->setCurrentIndex(0);
        return;
    }
    clearLayout(m_view);
    m_view->addWidget(_buildCarnet(*m_carnet));
    m_right->setCurrentIndex(2);
}

// Loads the record book of one student. elev is taken by value because the coroutine goes on after
// the click that started it has returned.
QCoro::Task<void> CarnetTab::loadCarnetTask(json::object elev)
{
    const qint64 id = elevId(elev);
    // All of this happens before the request is awaited, so the row is marked and the spinner
    // shown at once. Dropping the old record book first means that a failure cannot leave the
    // previous student's marks under the new name.
    m_carnetLoading = true;
    m_ales = id;
    m_carnet.reset();
    renderList();
    renderRight();
    auto request = LatestRequest::guard(this, &m_carnetLoads, Cadre::api(m_ctx),
                                        [id](const CadreApiService &s) { return s.getCarnetElev(id); });
    auto r = co_await std::move(request);
    // m_carnetLoading is left set on purpose. If student 7 is clicked and then student 9, the
    // answer for 7 finds m_ales at 9 and stops here, and the spinner stays until the answer for 9
    // clears it.
    if (!r || m_ales != id)
        co_return;
    m_carnetLoading = false;
    if (r->ok())
        m_carnet = std::move(*r->value);
    else if (bar())
        bar()->showError(r->failure);
    // Runs after success and failure alike, as the spinner has to go in both cases.
    renderRight();
}

// One counter box. The colour passed in also decides the tint behind it: error and success have
// their own, any other colour gets the primary tint. name becomes the object name and part of the
// style selector, so it has to be a plain identifier.
QWidget *CarnetTab::_statBox(const QString &value, const QString &label, const QColor &color, const QString &name)
{
    auto *box = new QFrame;
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 8px; } QLabel { background: transparent; }")
                           .arg(name, (color == AppTheme::error     ? AppTheme::errorTint
                                       : color == AppTheme::success ? AppTheme::successTint
                                                                    : AppTheme::primaryTint)
                                          .name()));
    auto *v = Layouts::vbox(box, {8, 8, 8, 8}, 0);
    auto *n = new Label(value);
    n->setObjectName(name + QStringLiteral("Value"));
    n->setAlignment(Qt::AlignCenter);
    n->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: 700; color: %1;").arg(color.name()));
    v->addWidget(n);
    auto *t = new Label(label);
    t->setAlignment(Qt::AlignCenter);
    // darker(120) divides the brightness by 1.2, so a value of 240 becomes 200 and the caption
    // stands a little darker than the number.
    t->setStyleSheet(QStringLiteral("font-size: 9.5pt; color: %1;").arg(color.darker(120).name()));
    v->addWidget(t);
    return box;
}

// Builds the page anew from the answer: a summary card, then one card per subject. discipline
// points into c and is null when the answer has no such list; then the subject cards are left out
// and the PDF gets an empty list.
QWidget *CarnetTab::_buildCarnet(const json::object &c)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("carnetView"));
    auto *v = Layouts::vbox(w, {0, 0, 0, 0}, 8);
    const QString nume = jr::text(c, "nume_elev");
    const json::array *discipline = jr::arrayAt(c, "discipline");

    auto *summary = new QFrame;
    AppTheme::setRole(summary, "card");
    summary->setObjectName(QStringLiteral("carnetSumar"));
    auto *sv = Layouts::vbox(summary, {16, 14, 16, 14}, 12);
    auto *who = new QHBoxLayout;
    // The first letter of the name stands in for a photo, "?" when the name is empty. The radius
    // of 22 is half of the 44 pixel side, which makes the square a circle.
    auto *circle = new Label(nume.isEmpty() ? QStringLiteral("?") : nume.left(1));
    circle->setObjectName(QStringLiteral("initiala"));
    circle->setTextFormat(Qt::PlainText);
    circle->setFixedSize(44, 44);
    circle->setAlignment(Qt::AlignCenter);
    circle->setStyleSheet(AppTheme::css(
        QStringLiteral("background: {primary}; color: white; border-radius: 22px; font-size: 15pt; font-weight: 700;")));
    who->addWidget(circle);
    auto *name = plain(nume, QStringLiteral("font-size: 14pt; font-weight: 700; color: {text};"));
    name->setObjectName(QStringLiteral("numeElev"));
    who->addWidget(name, 1);
    sv->addLayout(who);
    const NumarAbsente n = numaraCarnet(discipline);
    auto *counters = new QHBoxLayout;
    counters->addWidget(_statBox(QString::number(n.nemotivate), QStringLiteral("Nemotivate"), AppTheme::error,
                                 QStringLiteral("statNemotivate")));
    counters->addWidget(_statBox(QString::number(n.motivate), QStringLiteral("Motivate"), AppTheme::primary,
                                 QStringLiteral("statMotivate")));
    counters->addWidget(_statBox(QString::number(n.total()), QStringLiteral("Total"), AppTheme::success, QStringLiteral("statTotal")));
    sv->addLayout(counters);
    auto *pdf = new QPushButton(Icons::icon(QStringLiteral("pdf"), Qt::white), QString::fromUtf8("Generează PDF Carnet"));
    pdf->setObjectName(QStringLiteral("generatePdf"));
    // The list is copied into the click handler, since c is gone once another student is chosen.
    // The PDF is therefore made from the same data as the page carrying the button.
    const json::array list = discipline ? *discipline : json::array();
    connect(pdf, &QPushButton::clicked, this, [this, nume, list] { _generateCarnetPdf(nume, list); });
    sv->addWidget(pdf);
    v->addWidget(summary);

    if (discipline) {
        int i = 0;
        for (const json::object &d : jr::objects(*discipline))
            v->addWidget(subjectCard(d, i++));
    }
    v->addStretch();
    return w;
}

// One expandable card per subject: counts and average in the header, single marks and absences in
// the body. index only makes the object name unique within the page.
QWidget *CarnetTab::subjectCard(const json::object &d, int index)
{
    const json::array *note = jr::arrayAt(d, "note");
    const json::array *absente = jr::arrayAt(d, "absente");
    const NumarAbsente n = numara(absente);
    auto *card = new ExpandableCard(QString(), jr::text(d, "disciplina"), QString(), AppTheme::primary);
    card->setObjectName(QStringLiteral("disciplina_%1").arg(index));
    card->setBadgePixmap(Icons::pixmap(QStringLiteral("book"), Qt::white, 22));
    auto *sub = new QWidget;
    auto *sl = Layouts::hbox(sub, {0, 0, 0, 0}, 0);
    auto *cnt = plain(FormatRo::count(note ? qint64(note->size()) : 0, QStringLiteral("notă"), QStringLiteral("note")),
                      QStringLiteral("color: {textSecondary};"));
    cnt->setObjectName(QStringLiteral("nrNote"));
    sl->addWidget(cnt);
    // A zero count is left out: with 2 excused and 0 unexcused absences only " 2 mot." follows the
    // number of marks.
    if (n.motivate) {
        auto *m = plain(QStringLiteral("  ") + QString::number(n.motivate) + QStringLiteral(" mot."),
                        QStringLiteral("color: {success};"));
        m->setObjectName(QStringLiteral("nrMotivate"));
        sl->addWidget(m);
    }
    if (n.nemotivate) {
        auto *m = plain(QStringLiteral("  ") + QString::number(n.nemotivate) + QStringLiteral(" nemot."),
                        QStringLiteral("color: {error};"));
        m->setObjectName(QStringLiteral("nrNemotivate"));
        sl->addWidget(m);
    }
    sl->addStretch();
    card->addSubtitleWidget(sub);
    // A missing average and an explicit null both mean no pill, while any other value, 0 included,
    // is shown as sent.
    if (const json::value *medie = jr::member(d, "medie"); medie && !medie->is_null()) {
        auto *pill = plain(QStringLiteral("Media: ") + jr::text(medie),
                           QStringLiteral("background: {primaryTint}; color: {primaryDark}; border-radius: 10px; padding: 3px 10px; font-weight: 700;"));
        pill->setObjectName(QStringLiteral("media"));
        card->addHeaderWidget(pill);
    }
    // A missing list and an empty one are treated alike, so the heading "Note:" never stands
    // alone. The absences below follow the same rule.
    if (note && !note->empty()) {
        card->body()->addWidget(plain(QStringLiteral("Note:"), QStringLiteral("font-weight: 700; color: {textBody};")));
        auto *chips = new QWidget;
        auto *flow = new FlowLayout(chips);
        for (const json::object &g : jr::objects(*note))
            flow->addWidget(ChoiceChip::plain(jr::text(g, "nota") + QStringLiteral(" (") + dataCarnet(g) + u')',
                                              AppTheme::primary, true));
        card->body()->addWidget(chips);
    }
    if (absente && !absente->empty()) {
        card->body()->addWidget(plain(QString::fromUtf8("Absențe:"), QStringLiteral("font-weight: 700; color: {textBody};")));
        for (const json::object &a : jr::objects(*absente)) {
            // This one flag picks the icon, the colour and the word of the row, so the three
            // cannot disagree.
            const bool mot = jr::trueOrOne(jr::member(a, "motivat"));
            auto *row = new QWidget;
            auto *rl = Layouts::hbox(row, {0, 0, 0, 0}, 6);
            auto *i = new Label;
            i->setPixmap(Icons::pixmap(mot ? QStringLiteral("tick") : QStringLiteral("close"),
                                       mot ? AppTheme::success : AppTheme::error, 16));
            rl->addWidget(i);
            rl->addWidget(plain(dataCarnet(a) + QString::fromUtf8(" — ")
                                    + (mot ? QString::fromUtf8("Motivată") : QString::fromUtf8("Nemotivată")),
                                mot ? QStringLiteral("color: {success};") : QStringLiteral("color: {error};")));
            rl->addStretch();
            card->body()->addWidget(row);
        }
    }
    return card;
}

// Builds the PDF, writes the temporary copy and opens the preview. Both arguments are taken by
// value so that they live in the coroutine across the await.
QCoro::Task<void> CarnetTab::pdfTask(QString nume, json::array discipline)
{
    if (bar())
        bar()->show(MessageBar::Level::Info, QStringLiteral("Se generează PDF..."), 4000);
    // The tab may be destroyed while the PDF is being made. After the await, its members, bar()
    // included, may be touched only once self has been tested.
    QPointer<CarnetTab> self(this);
    QByteArray bytes;
    QString failure;
    try {
        const QList<json::object> copies = jr::objects(discipline);
        bytes = co_await PdfCarnetService::genereazaCarnet(nume, QString(), copies);
        // An empty folder name means there is none to write to. The throw sends this case to the
        // same catch as a failed build or a failed write.
        const QString folder = StandardFolders::sessionTemp();
        if (folder.isEmpty())
            throw std::runtime_error("Dosarul temporar nu a putut fi creat.");
        const QString path = QDir(folder).filePath(numeCopieCarnet(nume, Clock::now()));
        writeCopy(path, bytes);
        // Inside the try the tab may already be gone: the copy is still written, but its path is
        // only remembered if there is a tab to hold it.
        if (self)
            self->m_lastCopy = path;
    } catch (const std::exception &e) {
        failure = QString::fromStdString(e.what());
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        if (bar())
            bar()->showError(QStringLiteral("Eroare PDF: ") + failure);
        co_return;
    }
    QVariantMap extra;
    // The preview is handed the bytes themselves and not the path of the temporary copy.
    extra.insert(QStringLiteral("bytes"), bytes);
    extra.insert(QStringLiteral("title"), QString::fromUtf8("Carnet — ") + nume);
    extra.insert(QStringLiteral("saveTooltip"), kSaveTip);
    if (Router *r = Router::instance())
        r->pushScreen(Cadre::Nav::baseRoute, QStringLiteral("pdf"), extra);
}

} // namespace Diriginte
