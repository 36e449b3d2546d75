// A component's price history (see the header).
#include "modules/cantina/screens/cantina_componenta_preturi_screen.h"

#include "core/json/json_read.h"
#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "modules/cantina/cantina_meniu.h"
#include "modules/cantina/cantina_valori.h"
#include "modules/cantina/screens/cantina_common.h"
#include "modules/cantina/screens/cantina_meniu_lista.h"
#include "modules/cantina/screens/cantina_randuri.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "modules/cantina/cantina_api.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QVBoxLayout>

// Shows one component's prices and lets the user add, edit or delete them. m_preturi holds the
// server's reply and is the source for everything drawn: fill mirrors it into the model row for
// row, and the row painter and the click handlers look prices up in it by row number. Row 0 counts
// as the current price, so the order of the reply matters. Writes never patch the list locally;
// _form and sterge call _load again after a success, because a changed date can make another price
// the current one.
CantinaComponentaPreturiScreen::CantinaComponentaPreturiScreen(AppContext &ctx, qint64 idComponenta,
                                                               const QString &denumire, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_idComponenta(idComponenta)
{
    const Cantina::Page page = Cantina::makePage(ctx, this, QStringLiteral("cantinaPreturiScreen"),
                                                 QStringLiteral("Preț: ") + denumire);
    m_message = page.message;
    QVBoxLayout *l = page.body;
    m_progress = Cantina::thinProgress(QStringLiteral("cantinaPreturiProgres"));
    l->addWidget(m_progress);
    QLabel *nota = plainLabel(QStringLiteral("Prețul curent = ultimul calendaristic. Dovada (hotărâre CA) se atașează la MENIU."),
                              QString(), QStringLiteral("cantinaPreturiNota"));
    AppTheme::setRole(nota, "hintText");
    nota->setWordWrap(true);
    l->addWidget(nota);

    m_empty = Cantina::emptyState(QStringLiteral("Niciun preț. Adaugă primul."), QStringLiteral("cantinaPreturiGol"));
    l->addWidget(m_empty, 1);
    m_model = new QStandardItemModel(this);
    // The look is worked out from m_preturi whenever the list asks for it, not stored in the
    // model. With three prices, row 0 is bold with a green tag, and rows 1 and 2 get the grey
    // history icon. A row outside the list gets an empty look.
    m_list = new Cantina::RowList([this](int row) {
        Cantina::RowLook look;
        if (row < 0 || row >= m_preturi.size())
            return look;
        const bool curent = row == 0;
        look.icon = curent ? QStringLiteral("cantinaTag") : QStringLiteral("cantinaHistory");
        look.iconColor = curent ? AppTheme::success : AppTheme::grey;
        look.title = Cantina::pretRand(m_preturi.at(row), curent);
        look.titleBold = curent;
        look.button = QStringLiteral("cantinaDelete");
        look.buttonColor = AppTheme::error;
        look.buttonTip = QStringLiteral("Șterge prețul");
        return look;
    });
    m_list->setObjectName(QStringLiteral("cantinaPreturiLista"));
    m_list->setModel(m_model);
    m_list->setMinimumHeight(160);
    l->addWidget(m_list, 1);
    l->addSpacing(56);
    // value() copies the price, so the open form keeps its own object even if a reload replaces
    // m_preturi meanwhile.
    connect(m_list, &Cantina::RowList::rowClicked, this, [this](int row) { _form(m_preturi.value(row)); });
    // The one deletion the canteen does without a question.
    connect(m_list, &Cantina::RowList::buttonClicked, this, [this](int row) { sterge(row); });
    // Delete removes the price; whichever other key the list reports opens the edit form.
    connect(m_list, &Cantina::RowList::keyOnRow, this, [this](int row, int key) {
        if (key == Qt::Key_Delete)
            sterge(row);
        else
            _form(m_preturi.value(row));
    });

    m_nou = Cantina::floatingButton(this, QStringLiteral("Preț nou"), QStringLiteral("cantinaPretNou"),
                                    QStringLiteral("Preț nou (Ctrl+N)"));
    connect(m_nou, &QPushButton::clicked, this, [this] { _form(std::nullopt); });
    // Puts the list and the empty label in a consistent state before the reply arrives; _load
    // calls fill again with the real prices.
    fill();
    _load();
}

// The button is placed by hand and not by the page's layout, so each resize has to place it again.
void CantinaComponentaPreturiScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Cantina::placeFloating(this, m_nou);
}

// Rebuilds the model to one row per price, in the same order as m_preturi. It must run after each
// change to m_preturi, or a click would act on a different price than the one shown. The list and
// the empty label swap visibility, so one of them shows at a time.
void CantinaComponentaPreturiScreen::fill()
{
    m_model->clear();
    for (int i = 0; i < m_preturi.size(); ++i) {
        auto *it = new QStandardItem(Cantina::pretRand(m_preturi.at(i), i == 0));
        // The rows are painted from RowLook, so the text is also given as accessible text for
        // screen readers.
        it->setData(it->text(), Qt::AccessibleTextRole);
        m_model->appendRow(it);
    }
    m_empty->setVisible(m_preturi.isEmpty());
    m_list->setVisible(!m_preturi.isEmpty());
}

QCoro::Task<> CantinaComponentaPreturiScreen::_load()
{
    m_loading = true;
    m_progress->show();
    auto request = Cantina::request(this, nullptr, [&api = m_ctx.api(), id = m_idComponenta] {
        return Cantina::Api(api).componentaPreturi(id);
    });
    const auto r = co_await std::move(request);
    // No result means there is nothing left to update, so the members are not touched past this
    // point.
    if (!r)
        co_return;
    m_loading = false;
    m_progress->hide();
    // After a failure the prices already listed stay as they were; the message alone changes.
    if (!r->ok()) {
        m_message->showError(r->failure);
        co_return;
    }
    const json::array *preturi = jr::arrayAt(*r->value, "preturi");
    // A reply without a "preturi" array counts as an empty list and brings up the empty label.
    m_preturi = preturi ? jr::objects(*preturi) : QList<json::object>();
    fill();
}

// One form serves both cases: with a price it edits that one, with none it creates a new one. The
// price is taken by value because the coroutine goes on long after the caller has returned.
QCoro::Task<> CantinaComponentaPreturiScreen::_form(std::optional<boost::json::object> pret)
{
    const QString title = pret ? QStringLiteral("Editează preț") : QStringLiteral("Preț nou");
    auto *d = new SavingDialog(this);
    QVBoxLayout *l = Cantina::formDialog(d, QStringLiteral("cantinaPretDialog"), title, 360,
                                         QStringLiteral("cantinaTag"), AppTheme::success);
    QLineEdit *suma = Cantina::labelledField(l, QStringLiteral("Preț (Lei)"), QStringLiteral("cantinaPretSuma"), true);
    suma->setText(pret ? jr::text(*pret, "pret") : QString());
    // The valid-from text as stored, or today; the field shows its date.
    auto data = std::make_shared<QString>(pret ? jr::text(*pret, "data_aplicare") : QString());
    if (data->isEmpty())
        *data = Cantina::azi();
    auto *field = new DateField(QStringLiteral("Valabil de la"), QStringLiteral("dd.MM.yyyy"));
    field->setObjectName(QStringLiteral("cantinaPretData"));
    field->setRange(QDate(2020, 1, 1), QDate(2100, 1, 1));
    // Shown before dateChanged is connected, so filling in the field cannot rewrite the stored
    // text. If the stored text does not read as a date, the field starts empty while the text
    // itself is kept and sent back, unless the user picks a day.
    if (const QDate shown = Cantina::dataDin(*data); shown.isValid())
        field->setDate(shown);
    else
        field->startEmpty(QStringLiteral("Alege data"));
    connect(field, &DateField::dateChanged, d, [data](const QDate &picked) {
        if (picked.isValid())
            *data = Cantina::iso(picked);
    });
    l->addWidget(field);
    auto *bar = new MessageBar;
    bar->setObjectName(QStringLiteral("cantinaPretMesaj"));
    l->addWidget(bar);
    QPushButton *yes = Cantina::addDialogButtons(d, l, QStringLiteral("Salvează"), QStringLiteral("cantinaPretSalveaza"));
    const qint64 idComponenta = m_idComponenta;
    // Shared by the click handler, which fills it, and the save callback, which sends it. Both
    // outlive this statement, so neither can refer to a local by reference.
    auto cerere = std::make_shared<Cantina::Cerere>();
    // A price that does not read is refused here, with the dialog kept as typed.
    connect(yes, &QPushButton::clicked, d, [d, suma, data, bar, pret, idComponenta, cerere] {
        *cerere = Cantina::pretDeSalvat(idComponenta, pret ? &*pret : nullptr, suma->text(), *data);
        // Without a map there is nothing to send: the reason shows in the dialog's own bar and
        // accept is not reached.
        if (!cerere->map) {
            bar->showWarning(cerere->refuz);
            return;
        }
        bar->clear();
        d->accept();
    });
    // The dialog waits for the server: a refusal shows in it, as typed.
    d->setSave(
        [this, cerere] {
            // An accept that comes without a built request ends in a refusal here, so the map
            // below is never read while empty.
            if (!cerere->map)
                return Cantina::raspuns(cerere->refuz);
            // The map is copied into the call, so the request does not depend on what cerere holds
            // later.
            return Cantina::trimite(this, [&api = m_ctx.api(), m = *cerere->map] {
                return Cantina::Api(api).componentaPretSave(m);
            });
        },
        yes);
    suma->setFocus();
    auto answer = Cantina::accepted(this, d);
    const bool saved = co_await std::move(answer);
    // accepted gives false when the screen has gone, so a true answer also means that this object
    // still exists and may reload.
    if (saved)
        _load();
}

QCoro::Task<> CantinaComponentaPreturiScreen::sterge(int row)
{
    // The row comes from a click or a key press and is checked against the current list before it
    // is used as an index.
    if (row < 0 || row >= m_preturi.size())
        co_return;
    // The id is read before the wait, since a reload can replace m_preturi while the request is
    // under way.
    const qint64 id = Cantina::idDin(m_preturi.at(row), "id_cpret").value_or(0);
    auto request = Cantina::requestShown(this, nullptr, m_message,
                                         [&api = m_ctx.api(), id] { return Cantina::Api(api).componentaPretSterge(id); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // Fetched again instead of dropping the row: when row 0 goes, the next price becomes the
    // current one.
    _load();
}
