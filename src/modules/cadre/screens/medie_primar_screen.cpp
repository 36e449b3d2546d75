// The frame and the rules on late answers are those of the re-examination
// screen; the primary flag comes with the subjects, and a save sends the
// qualifier's code as a number.
#include "modules/cadre/screens/medie_primar_screen.h"

#include "core/session/app_context.h"
#include "modules/cadre/screens/cadre_common.h"
#include "modules/cadre/screens/end_of_year.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/end_of_year_frame.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/tap_card.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Cadre::EndOfYear;

namespace {
const QString kBanner = QStringLiteral(
    "Doar clasele I–IV (la clasa pregătitoare NU se pun calificative). Media anuală la fiecare disciplină se "
    "încheie prin calificativ (FB/B/S/I). Vedeți toate calificativele elevului de la toți profesorii coloanei.");
const QString kNoId = QStringLiteral("Eroare: Elevul nu are un identificator valid.");

} // namespace

MediePrimarScreen::MediePrimarScreen(QWidget *parent)
    : QWidget(parent)
    , m_frame(new EndOfYearFrame(*AppContext::instance(), QStringLiteral("mediePrimarScreen"), QStringLiteral("Medii anuale (primar)"),
                                 EndOfYearFrame::teal, kBanner, this))
{
    setObjectName(QStringLiteral("mediePrimarRoot"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_frame);
    connect(m_frame, &EndOfYearFrame::retryLoad, this, [this] { _loadInit(); });
    connect(m_frame, &EndOfYearFrame::retryList, this, [this] { _loadElevi(); });
    connect(m_frame, &EndOfYearFrame::refreshList, this, [this] {
        if (!m_eleviLoading)
            _loadElevi();
    });
    connect(m_frame->classCombo(), &QComboBox::activated, this, [this](int i) {
        _onClassChanged(i >= 0 && i < m_classes.size() ? std::optional<ClassRoom>(m_classes[i]) : std::nullopt);
    });
    connect(m_frame->subjectCombo(), &QComboBox::activated, this, [this](int i) {
        const QVariant v = m_frame->subjectCombo()->itemData(i);
        _onOrdineChanged(v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt);
    });
    m_frame->subjectCaption()->setText(QStringLiteral("Disciplina"));
    _loadInit();
}

QCoro::Task<void> MediePrimarScreen::loadInitTask()
{
    m_loading = true;
    m_frame->showLoading();
    // Both steps in one guarded call: a failure of either reads the same.
    auto request = LatestRequest::guard(this, &m_initLoads, Cadre::api(*AppContext::instance()),
                                        [](const CadreApiService &s) -> QCoro::Task<QList<ClassRoom>> {
                                            auto ownTask = s.getClasses();
                                            const QList<ClassRoom> own = co_await std::move(ownTask);
                                            const std::optional<ClassRoom> ref = referenceClass(own);
                                            if (!ref)
                                                co_return QList<ClassRoom>();
                                            auto entriesTask =
                                                s.getMediePrimarClasePrimar(ref->anull.value_or(0), ref->idUnitSc.value_or(0));
                                            const json::array entries = co_await std::move(entriesTask);
                                            QList<ClassRoom> out;
                                            for (const json::value &v : entries) {
                                                if (v.is_object())
                                                    out.append(classFromEntry(v.as_object(), *ref));
                                            }
                                            co_return out;
                                        });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_loading = false;
    if (!r->ok()) {
        m_frame->showLoadError(QStringLiteral("Nu s-au putut încărca clasele de primar. Verificați conexiunea.\n") + r->failure);
        co_return;
    }
    m_classes = std::move(*r->value);
    m_class.reset();
    if (m_classes.isEmpty()) {
        m_frame->showBody(false, QStringLiteral("Nu aveți clase I–IV la care predați.\n\n(La clasa pregătitoare nu se pun "
                                               "calificative. Catalogul clasei trebuie configurat de diriginte, cu "
                                               "disciplinele dvs.)"));
        co_return;
    }
    QComboBox *combo = m_frame->classCombo();
    combo->clear();
    for (const ClassRoom &c : m_classes)
        combo->addItem(QStringLiteral("Clasa ") + c.numeClasa);
    combo->setCurrentIndex(-1);
    m_frame->showBody(true);
    showSelectors();
    showList();
}

QCoro::Task<void> MediePrimarScreen::classChangedTask(std::optional<ClassRoom> c)
{
    m_class = c;
    m_notice.clear();
    m_subjects.clear();
    m_ordine.reset();
    m_subjectName.clear();
    m_elevi.clear();
    m_eleviError.reset();
    m_primar = false;
    m_eleviLoading = false;
    m_listLoads.invalidate();
    m_subjectsLoading = c.has_value();
    showSelectors();
    showList();
    if (!c) {
        m_subjectLoads.invalidate();
        co_return;
    }
    const ClassRoom clasa = *c;
    auto request = LatestRequest::guard(this, &m_subjectLoads, Cadre::api(*AppContext::instance()),
                                        [clasa](const CadreApiService &s) { return s.getMediePrimarDiscipline(clasa); });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_subjectsLoading = false;
    if (r->ok()) {
        const json::object &d = *r->value;
        m_primar = jr::isTrue(jr::member(d, "is_primar"));
        if (const json::array *a = jr::arrayAt(d, "discipline"))
            m_subjects = jr::objects(*a);
        if (!m_primar)
            m_notice = QStringLiteral("Această clasă nu este de ciclu primar (medii prin calificativ doar la clasele "
                                      "pregătitoare–IV).");
        else if (m_subjects.isEmpty())
            m_notice = QStringLiteral("Nu aveți catedre la această clasă (verificați construirea catalogului de către "
                                      "diriginte).");
    } else {
        m_notice = QStringLiteral("Eroare: ") + r->failure;
    }
    showSelectors();
    showList();
}

void MediePrimarScreen::_onOrdineChanged(std::optional<qint64> ordine)
{
    if (!ordine)
        return;
    json::object entry;
    for (const json::object &s : m_subjects) {
        if (looseInt(jr::member(s, "ordine")) == ordine) {
            entry = s;
            break;
        }
    }
    m_ordine = ordine;
    m_subjectName = jr::text(entry, "disciplina");
    m_elevi.clear();
    m_eleviError.reset();
    m_eleviLoading = true;
    _loadElevi();
}

QCoro::Task<void> MediePrimarScreen::loadEleviTask()
{
    if (!m_class || !m_ordine)
        co_return;
    m_eleviLoading = true;
    m_eleviError.reset();
    showList();
    const ClassRoom clasa = *m_class;
    const qint64 ordine = *m_ordine;
    auto request = LatestRequest::guard(this, &m_listLoads, Cadre::api(*AppContext::instance()), [clasa, ordine](const CadreApiService &s) {
        return s.getMediePrimarLista(clasa, ordine);
    });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_eleviLoading = false;
    if (r->ok()) {
        const json::object &d = *r->value;
        const json::array *e = jr::arrayAt(d, "elevi");
        m_elevi = e ? jr::objects(*e) : QList<json::object>();
        const json::array *o = jr::arrayAt(d, "calificative_lookup");
        m_options = o ? jr::objects(*o) : QList<json::object>();
        m_profesori.clear();
        if (const json::array *p = jr::arrayAt(d, "profesori_coloana")) {
            for (const json::value &v : *p)
                m_profesori << looseText(&v);
        }
    } else {
        m_eleviError = r->failure;
    }
    showList();
}

void MediePrimarScreen::showSelectors()
{
    m_frame->setSubjectsLoading(m_subjectsLoading);
    m_frame->setNotice(!m_subjectsLoading && m_class ? m_notice : QString());
    const bool subjects = !m_subjectsLoading && m_primar && !m_subjects.isEmpty();
    m_frame->setSubjectSelectorShown(subjects);
    QComboBox *combo = m_frame->subjectCombo();
    combo->clear();
    if (!subjects)
        return;
    int current = -1;
    for (const json::object &s : m_subjects) {
        const std::optional<qint64> ordine = looseInt(jr::member(s, "ordine"));
        combo->addItem(jr::text(s, "disciplina"), ordine ? QVariant(*ordine) : QVariant());
        if (ordine && ordine == m_ordine)
            current = combo->count() - 1;
    }
    combo->setCurrentIndex(current);
}

void MediePrimarScreen::showList()
{
    if (!m_class)
        return m_frame->showHint(QStringLiteral("Alegeți clasa de primar."));
    if (m_subjectsLoading)
        return m_frame->showNothing();
    if (m_primar && !m_subjects.isEmpty() && !m_ordine)
        return m_frame->showHint(QStringLiteral("Alegeți disciplina pentru a vedea elevii."));
    if (!m_ordine)
        return m_frame->showNothing();
    if (m_eleviLoading)
        return m_frame->showListLoading();
    if (m_eleviError)
        return m_frame->showListError(QStringLiteral("Eroare: ") + *m_eleviError);
    if (m_elevi.isEmpty())
        return m_frame->showHint(QStringLiteral("Nu există elevi în această clasă."));
    QVBoxLayout *rows = m_frame->showRows();
    if (!m_profesori.isEmpty()) {
        auto *header = new QLabel(QStringLiteral("Profesori pe coloană: ") + m_profesori.join(QStringLiteral(", ")));
        header->setObjectName(QStringLiteral("profesoriColoana"));
        header->setTextFormat(Qt::PlainText);
        header->setWordWrap(true);
        header->setStyleSheet(AppTheme::css(QStringLiteral("QLabel { background: {surfaceMuted}; color: {grey}; font-size: 9.5pt; "
                                             "font-style: italic; padding: 6px 12px; }")));
        rows->addWidget(header);
    }
    for (int i = 0; i < m_elevi.size(); ++i)
        rows->addWidget(_row(m_elevi[i], i));
    rows->addStretch();
}

std::optional<qint64> MediePrimarScreen::validMedie(const json::object &e)
{
    const std::optional<qint64> id = looseInt(jr::member(e, "medie_id"));
    return id && *id >= 1 && *id <= 4 ? id : std::nullopt;
}

QStringList MediePrimarScreen::calificativeAn(const json::object &e)
{
    QStringList out;
    if (const json::array *a = jr::arrayAt(e, "calificative_an")) {
        for (const json::value &v : *a)
            out << looseText(&v);
    }
    return out;
}

QWidget *MediePrimarScreen::_row(const json::object &e, int index)
{
    const QStringList an = calificativeAn(e);
    const QString subtitle = an.isEmpty() ? QStringLiteral("Fără calificative în timpul anului")
                                          : QStringLiteral("Calificative an: ") + an.join(QStringLiteral(", "));
    const std::optional<qint64> medie = validMedie(e);
    QWidget *badge = nullptr;
    QWidget *trailing = nullptr;
    if (medie) {
        const QString label = *calificativLabel(*medie);
        badge = EndOfYearFrame::badge(label, culoare(*medie), Qt::white);
        trailing = EndOfYearFrame::trailingText(QStringLiteral("Media: ") + label, culoare(*medie));
    } else {
        badge = EndOfYearFrame::iconBadge(QStringLiteral("pencil"), EndOfYearFrame::lightGrey, AppTheme::grey);
        trailing = EndOfYearFrame::iconLabel(QStringLiteral("plus"), EndOfYearFrame::teal);
    }
    TapCard *row = EndOfYearFrame::row(badge, jr::text(e, "nume"), subtitle, AppTheme::grey, false, trailing);
    row->setObjectName(QStringLiteral("elev_%1").arg(index));
    const json::object entry = e;
    connect(row, &TapCard::clicked, this, [this, entry] { _showMediePicker(entry); });
    return row;
}

BottomSheet *MediePrimarScreen::_showMediePicker(const json::object &e)
{
    auto *sheet = new BottomSheet(this, QStringLiteral("mediePrimarSheet"));
    QVBoxLayout *b = sheet->body();
    auto *name = new QLabel(jr::text(e, "nume"));
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: 700;"));
    b->addWidget(name);
    auto *sub = new QLabel(m_subjectName);
    sub->setTextFormat(Qt::PlainText);
    sub->setStyleSheet(AppTheme::css(QStringLiteral("color: {textSecondary};")));
    b->addWidget(sub);
    b->addWidget(new QLabel(QStringLiteral("Calificativele din timpul anului (toți profesorii):")));
    const QStringList an = calificativeAn(e);
    if (an.isEmpty()) {
        auto *none = new QLabel(QStringLiteral("— niciun calificativ înregistrat —"));
        none->setObjectName(QStringLiteral("faraCalificative"));
        none->setStyleSheet(AppTheme::css(QStringLiteral("color: {textSecondary}; font-style: italic;")));
        b->addWidget(none);
    } else {
        auto *year = new QWidget;
        year->setObjectName(QStringLiteral("calificativeAn"));
        auto *flow = new FlowLayout(year);
        for (const QString &c : an)
            flow->addWidget(ChoiceChip::plain(c));
        b->addWidget(year);
    }
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(AppTheme::css(QStringLiteral("color: {divider};")));
    b->addWidget(line);
    b->addWidget(new QLabel(QStringLiteral("Media anuală (calificativ):")));
    auto *chips = new QWidget;
    auto *flow = new FlowLayout(chips);
    const std::optional<qint64> current = looseInt(jr::member(e, "medie_id"));
    for (const json::object &o : m_options) {
        const qint64 id = looseInt(jr::member(o, "id")).value_or(0);
        auto *chip = new ChoiceChip(jr::text(o, "nume"), culoare(id), current == id);
        chip->setObjectName(QStringLiteral("calificativ_%1").arg(id));
        connect(chip, &QPushButton::clicked, this, [this, sheet, e, id] {
            sheet->close();
            _save(e, id);
        });
        flow->addWidget(chip);
    }
    b->addWidget(chips);
    if (current) {
        auto *del = new QPushButton(Icons::icon(QStringLiteral("bin"), AppTheme::error), QStringLiteral("Șterge media"));
        del->setObjectName(QStringLiteral("stergeMedia"));
        del->setAutoDefault(false);
        del->setProperty("role", QStringLiteral("text"));
        del->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { color: {error}; font-weight: 600; }")));
        connect(del, &QPushButton::clicked, this, [this, sheet, e] {
            sheet->close();
            _delete(e);
        });
        b->addWidget(del, 0, Qt::AlignLeft);
    }
    auto *note = new QLabel(QStringLiteral("O singură medie anuală pe elev, la această disciplină. Poate fi modificată oricând."));
    note->setWordWrap(true);
    note->setStyleSheet(AppTheme::css(QStringLiteral("color: {textHint}; font-size: 9.5pt;")));
    b->addWidget(note);
    b->addStretch();
    sheet->popUp();
    return sheet;
}

QCoro::Task<void> MediePrimarScreen::saveTask(json::object e, qint64 code)
{
    const std::optional<qint64> id = jr::intOpt(jr::member(e, "id_elevi_siiir"));
    if (!id || !m_class || !m_ordine) {
        m_frame->messageBar()->showError(kNoId);
        co_return;
    }
    const ClassRoom clasa = *m_class;
    const qint64 ordine = *m_ordine;
    const qint64 elev = *id;
    auto request = LatestRequest::guard(this, nullptr, Cadre::api(*AppContext::instance()), [=](const CadreApiService &s) {
        return s.saveMediePrimar(clasa, elev, code, ordine);
    });
    auto r = co_await std::move(request);
    if (!r || r->noSession)
        co_return;
    if (!r->ok()) {
        m_frame->messageBar()->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    m_frame->messageBar()->showSuccess(*r->value, 3000);
    if (m_class == clasa && m_ordine == ordine)
        _loadElevi();
}

QCoro::Task<void> MediePrimarScreen::deleteTask(json::object e)
{
    const std::optional<qint64> id = jr::intOpt(jr::member(e, "id_elevi_siiir"));
    if (!id || !m_class || !m_ordine) {
        m_frame->messageBar()->showError(kNoId);
        co_return;
    }
    const ClassRoom clasa = *m_class;
    const qint64 ordine = *m_ordine;
    const qint64 elev = *id;
    auto request = LatestRequest::guard(this, nullptr, Cadre::api(*AppContext::instance()), [=](const CadreApiService &s) {
        return s.deleteMediePrimar(clasa, elev, ordine);
    });
    auto r = co_await std::move(request);
    if (!r || r->noSession)
        co_return;
    if (!r->ok()) {
        m_frame->messageBar()->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    m_frame->messageBar()->show(MessageBar::Level::Info, *r->value, 3000);
    if (m_class == clasa && m_ordine == ordine)
        _loadElevi();
}
