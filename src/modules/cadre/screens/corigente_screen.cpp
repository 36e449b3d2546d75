// Classes come from the re-examination script, after the teacher's catalogue
// gave the reference class; each choice below drops the answers asked for
// an earlier choice, so the subjects and the students on show always belong
// to the class and subject selected.
#include "modules/cadre/screens/corigente_screen.h"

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
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Cadre::EndOfYear;

namespace {
const QString kBanner = QStringLiteral(
    "Apar doar elevii CORIGENȚI (media anuală insuficientă). 1–2 corigențe = corigent; 3+ = repetent (nu se "
    "introduce notă). Notă cu 2 zecimale la V–XIII, calificativ la I–IV.");
const QString kNoId = QStringLiteral("Eroare: Elevul nu are un identificator valid.");

bool hasResult(const json::object &e)
{
    const json::value *v = jr::member(e, "nota_corigenta");
    return v && !v->is_null() && !looseText(v).isEmpty();
}
} // namespace

CorigenteScreen::CorigenteScreen(QWidget *parent)
    : QWidget(parent)
    , m_frame(new EndOfYearFrame(*AppContext::instance(), QStringLiteral("corigenteScreen"), QStringLiteral("Corigențe"),
                                 EndOfYearFrame::deepOrange, kBanner, this))
{
    setObjectName(QStringLiteral("corigenteRoot"));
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
    m_frame->subjectCaption()->setText(QStringLiteral("Disciplina (cu corigenți)"));
    _loadInit();
}

QCoro::Task<void> CorigenteScreen::loadInitTask()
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
                                                s.getCorigenteClase(ref->anull.value_or(0), ref->idUnitSc.value_or(0));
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
        m_frame->showLoadError(QStringLiteral("Nu s-au putut încărca clasele. Verificați conexiunea.\n") + r->failure);
        co_return;
    }
    m_classes = std::move(*r->value);
    m_class.reset();
    if (m_classes.isEmpty()) {
        m_frame->showBody(false, QStringLiteral("Nu aveți clase eligibile (I–XIII) la care predați."));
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

QCoro::Task<void> CorigenteScreen::classChangedTask(std::optional<ClassRoom> c)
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
                                        [clasa](const CadreApiService &s) { return s.getCorigenteDiscipline(clasa); });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_subjectsLoading = false;
    if (r->ok()) {
        const json::object &d = *r->value;
        const bool eligibil = jr::isTrue(jr::member(d, "is_eligibil"));
        if (const json::array *a = jr::arrayAt(d, "discipline"))
            m_subjects = jr::objects(*a);
        if (!eligibil)
            m_notice = QStringLiteral("Clasă neeligibilă (corigențele nu se aplică la pregătitoare).");
        else if (m_subjects.isEmpty())
            m_notice = QStringLiteral("Nu există corigenți la disciplinele dvs. în această clasă.");
    } else {
        m_notice = QStringLiteral("Eroare: ") + r->failure;
    }
    showSelectors();
    showList();
}

void CorigenteScreen::_onOrdineChanged(std::optional<qint64> ordine)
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

QCoro::Task<void> CorigenteScreen::loadEleviTask()
{
    if (!m_class || !m_ordine)
        co_return;
    m_eleviLoading = true;
    m_eleviError.reset();
    showList();
    const ClassRoom clasa = *m_class;
    const qint64 ordine = *m_ordine;
    auto request = LatestRequest::guard(this, &m_listLoads, Cadre::api(*AppContext::instance()), [clasa, ordine](const CadreApiService &s) {
        return s.getCorigenteLista(clasa, ordine);
    });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_eleviLoading = false;
    if (r->ok()) {
        const json::object &d = *r->value;
        m_primar = jr::isTrue(jr::member(d, "este_primar"));
        const json::array *e = jr::arrayAt(d, "elevi");
        m_elevi = e ? jr::objects(*e) : QList<json::object>();
        const json::array *o = jr::arrayAt(d, "corig_calif");
        m_options = o ? jr::objects(*o) : QList<json::object>();
    } else {
        m_eleviError = r->failure;
    }
    showList();
}

void CorigenteScreen::showSelectors()
{
    m_frame->setSubjectsLoading(m_subjectsLoading);
    m_frame->setNotice(!m_subjectsLoading && m_class ? m_notice : QString());
    const bool subjects = !m_subjectsLoading && !m_subjects.isEmpty();
    m_frame->setSubjectSelectorShown(subjects);
    QComboBox *combo = m_frame->subjectCombo();
    combo->clear();
    if (!subjects)
        return;
    int current = -1;
    for (const json::object &s : m_subjects) {
        const std::optional<qint64> ordine = looseInt(jr::member(s, "ordine"));
        const qint64 n = looseInt(jr::member(s, "nr_corigenti")).value_or(0);
        combo->addItem(jr::text(s, "disciplina") + QStringLiteral("  (") + QString::number(n) +
                           QStringLiteral(" corigenți)"),
                       ordine ? QVariant(*ordine) : QVariant());
        if (ordine && ordine == m_ordine)
            current = combo->count() - 1;
    }
    combo->setCurrentIndex(current);
}

void CorigenteScreen::showList()
{
    if (!m_class)
        return m_frame->showHint(QStringLiteral("Alegeți clasa."));
    if (m_subjectsLoading)
        return m_frame->showNothing();
    if (!m_subjects.isEmpty() && !m_ordine)
        return m_frame->showHint(QStringLiteral("Alegeți disciplina pentru a vedea corigenții."));
    if (!m_ordine)
        return m_frame->showNothing();
    if (m_eleviLoading)
        return m_frame->showListLoading();
    if (m_eleviError)
        return m_frame->showListError(QStringLiteral("Eroare: ") + *m_eleviError);
    if (m_elevi.isEmpty())
        return m_frame->showHint(QStringLiteral("Niciun corigent la această disciplină."));
    QVBoxLayout *rows = m_frame->showRows();
    for (int i = 0; i < m_elevi.size(); ++i)
        rows->addWidget(_row(m_elevi[i], i));
    rows->addStretch();
}

QWidget *CorigenteScreen::_row(const json::object &e, int index)
{
    const qint64 n = looseInt(jr::member(e, "total_corigente")).value_or(1);
    const QString name = jr::text(e, "nume");
    TapCard *row = nullptr;
    if (jr::trueOrOne(jr::member(e, "este_repetent"))) {
        row = EndOfYearFrame::row(EndOfYearFrame::iconBadge(QStringLiteral("close"), QColor(0xFF, 0xEB, 0xEE), AppTheme::error),
                                  name, QStringLiteral("REPETENT — ") + QString::number(n) + QStringLiteral(" corigențe"),
                                  AppTheme::error, true, EndOfYearFrame::iconLabel(QStringLiteral("lock"), AppTheme::error));
    } else {
        QStringList parts;
        if (!m_primar && jr::member(e, "media") && !jr::member(e, "media")->is_null()) {
            bool ok = false;
            double m = looseText(jr::member(e, "media")).trimmed().toDouble(&ok);
            if (!ok)
                m = 0;
            parts << QStringLiteral("Media: ") + QString::number(m, 'f', 2);
        }
        parts << QStringLiteral("Corigențe: ") + QString::number(n);
        const QString subtitle = parts.join(QStringLiteral("  •  "));
        if (hasResult(e)) {
            const QString text = looseText(jr::member(e, "nota_corigenta"));
            QString label = text;
            QColor colour;
            if (m_primar) {
                bool ok = false;
                const qint64 code = text.trimmed().toLongLong(&ok);
                label = calificativLabel(ok ? code : 0).value_or(text);
                colour = culoare(ok ? code : 0);
            } else {
                bool ok = false;
                const double v = text.trimmed().toDouble(&ok);
                colour = (ok ? v : 0) >= 5 ? AppTheme::success : AppTheme::error;
            }
            row = EndOfYearFrame::row(EndOfYearFrame::badge(label, colour, Qt::white), name, subtitle, AppTheme::grey,
                                      false, EndOfYearFrame::trailingText(QStringLiteral("Corig: ") + label, colour));
        } else {
            QColor light = EndOfYearFrame::deepOrange;
            light.setAlpha(40);
            row = EndOfYearFrame::row(EndOfYearFrame::iconBadge(QStringLiteral("pencil"), light, EndOfYearFrame::deepOrange),
                                      name, subtitle, AppTheme::grey, false,
                                      EndOfYearFrame::iconLabel(QStringLiteral("plus"), EndOfYearFrame::deepOrange));
        }
    }
    row->setObjectName(QStringLiteral("elev_%1").arg(index));
    const json::object entry = e;
    connect(row, &TapCard::clicked, this, [this, entry] { _onTapElev(entry); });
    return row;
}

void CorigenteScreen::_onTapElev(const json::object &e)
{
    if (jr::trueOrOne(jr::member(e, "este_repetent"))) {
        m_frame->messageBar()->showError(
            QStringLiteral("Elev REPETENT (3+ corigențe) — nu se introduce notă de corigență."), 4000);
        return;
    }
    if (m_primar)
        _showCalificativPicker(e);
    else
        _showNotaDialog(e);
}

QDialog *CorigenteScreen::_showNotaDialog(const json::object &e)
{
    auto *dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("notaCorigentaDialog"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(jr::text(e, "nume"));
    dlg->setMinimumWidth(420);
    auto *l = new QVBoxLayout(dlg);
    auto *title = new QLabel(jr::text(e, "nume"));
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: 700;"));
    l->addWidget(title);
    auto *sub = new QLabel(QStringLiteral("Corigență — ") + m_subjectName);
    sub->setTextFormat(Qt::PlainText);
    l->addWidget(sub);
    auto *caption = new QLabel(QStringLiteral("Nota la corigență (1.00 – 10.00)"));
    l->addWidget(caption);
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("notaCorigentaField"));
    field->setAccessibleName(caption->text());
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), field));
    field->setText(hasResult(e) ? looseText(jr::member(e, "nota_corigenta")) : QStringLiteral("5.00"));
    caption->setBuddy(field);
    l->addWidget(field);
    auto *error = new QLabel;
    error->setObjectName(QStringLiteral("notaCorigentaError"));
    error->setTextFormat(Qt::PlainText);
    error->setStyleSheet(AppTheme::css(QStringLiteral("color: {error}; font-size: 10pt;")));
    error->hide();
    l->addWidget(error);
    // "Șterge", "Renunță", "Salvează", in this order on every desktop.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    if (hasResult(e)) {
        auto *del = new QPushButton(QStringLiteral("Șterge"));
        del->setObjectName(QStringLiteral("notaSterge"));
        del->setProperty("role", QStringLiteral("text"));
        del->setAutoDefault(false);
        del->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { color: {error}; }")));
        connect(del, &QPushButton::clicked, this, [this, dlg, e] {
            dlg->reject();
            _delete(e);
        });
        buttons->addWidget(del);
    }
    auto *cancel = new QPushButton(QStringLiteral("Renunță"));
    cancel->setObjectName(QStringLiteral("notaRenunta"));
    cancel->setProperty("role", QStringLiteral("text"));
    cancel->setAutoDefault(false);
    buttons->addWidget(cancel);
    auto *save = new QPushButton(QStringLiteral("Salvează"));
    save->setObjectName(QStringLiteral("notaSalveaza"));
    save->setDefault(true);
    buttons->addWidget(save);
    connect(cancel, &QPushButton::clicked, dlg, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, [this, dlg, field, error, e] {
        const GradeInput in = readGrade(field->text());
        if (!in.value) {
            error->setText(in.error);
            error->show();
            return;
        }
        dlg->accept();
        _save(e, *in.value);
    });
    l->addLayout(buttons);
    dlg->open();
    field->setFocus();
    field->selectAll();
    return dlg;
}

BottomSheet *CorigenteScreen::_showCalificativPicker(const json::object &e)
{
    auto *sheet = new BottomSheet(this, QStringLiteral("calificativSheet"));
    QVBoxLayout *b = sheet->body();
    auto *name = new QLabel(jr::text(e, "nume"));
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: 700;"));
    b->addWidget(name);
    auto *sub = new QLabel(QStringLiteral("Corigență — ") + m_subjectName);
    sub->setTextFormat(Qt::PlainText);
    sub->setStyleSheet(AppTheme::css(QStringLiteral("color: {textSecondary};")));
    b->addWidget(sub);
    b->addWidget(new QLabel(QStringLiteral("Calificativ obținut la corigență:")));
    auto *chips = new QWidget;
    auto *flow = new FlowLayout(chips);
    bool ok = false;
    const qint64 current = looseText(jr::member(e, "nota_corigenta")).trimmed().toLongLong(&ok);
    for (const json::object &o : m_options) {
        const qint64 id = looseInt(jr::member(o, "id")).value_or(0);
        auto *chip = new ChoiceChip(jr::text(o, "nume"), culoare(id), ok && hasResult(e) && id == current);
        chip->setObjectName(QStringLiteral("calificativ_%1").arg(id));
        connect(chip, &QPushButton::clicked, this, [this, sheet, e, id] {
            sheet->close();
            _save(e, QString::number(id));
        });
        flow->addWidget(chip);
    }
    b->addWidget(chips);
    if (hasResult(e)) {
        auto *del = new QPushButton(Icons::icon(QStringLiteral("bin"), AppTheme::error), QStringLiteral("Șterge corigența"));
        del->setObjectName(QStringLiteral("stergeCorigenta"));
        del->setAutoDefault(false);
        del->setProperty("role", QStringLiteral("text"));
        del->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { color: {error}; font-weight: 600; }")));
        connect(del, &QPushButton::clicked, this, [this, sheet, e] {
            sheet->close();
            _delete(e);
        });
        b->addWidget(del, 0, Qt::AlignLeft);
    }
    b->addStretch();
    sheet->popUp();
    return sheet;
}

QCoro::Task<void> CorigenteScreen::saveTask(json::object e, QString valoare)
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
        return s.saveCorigenta(clasa, elev, ordine, valoare);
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

QCoro::Task<void> CorigenteScreen::deleteTask(json::object e)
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
        return s.deleteCorigenta(clasa, elev, ordine);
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
