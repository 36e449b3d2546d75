// The invoice picker of a collection (see the header).
#include "modules/cantina/screens/cantina_factura_picker.h"

#include "core/debounce_timer.h"
#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/cantina/cantina_casa.h"
#include "modules/cantina/cantina_facturi.h"
#include "modules/cantina/screens/cantina_common.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/search_sheet.h"
#include "modules/cantina/cantina_api.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// The sheet keeps its state and requests as members: a reply that comes
// after it went is dropped by the guard's owner check.
class FacturaSheet : public SearchSheet {
public:
    // The first search starts here with empty text, so the sheet fills before anything is typed.
    // The title goes in at index 0 to stand above what the base sheet already put in its body, and
    // the empty label goes last, hidden until arata() decides.
    FacturaSheet(AppContext &ctx, QWidget *parent)
        : SearchSheet(parent, QStringLiteral("cantinaFacturaPicker"), QStringLiteral("Caută serie / număr / client"))
        , m_ctx(ctx)
    {
        QLabel *title = plainLabel(QStringLiteral("Alege factura"));
        AppTheme::setRole(title, "heading");
        body()->insertWidget(0, title);
        m_empty = plainLabel(QStringLiteral("Nicio factură neîncasată."), QString(), QStringLiteral("cantinaFacturaPickerGol"));
        AppTheme::setRole(m_empty, "emptyState");
        m_empty->setAlignment(Qt::AlignCenter);
        m_empty->hide();
        body()->addWidget(m_empty);
        connect(this, &SearchSheet::queryChanged, this, [this](const QString &q) { _onChanged(q); });
        // The key is the row index that arata() gave to addRow, so it only means something against
        // the m_results those rows were built from. An index outside the list is ignored and the
        // sheet stays open.
        connect(this, &SearchSheet::chosen, this, [this](const QVariant &key) {
            const int i = key.toInt();
            if (i >= 0 && i < m_results.size()) {
                *m_out = m_results.at(i);
                // The record is already in m_out here, so whoever waits for the dialog to finish
                // finds it set.
                accept();
            }
        });
        // Accepting and dismissing both end in finished, so a search still waiting out its 300 ms
        // is not sent for a closed sheet.
        connect(this, &QDialog::finished, this, [this] { m_timer.cancel(); });
        _load();
    }
    // Shared with alege(), which holds its own reference: the choice can be read whatever has
    // become of the sheet. It stays empty until a row is chosen.
    std::shared_ptr<std::optional<json::object>> m_out = std::make_shared<std::optional<json::object>>();

private:
    void _onChanged(const QString &q)
    {
        m_query = q;
        m_timer.start([this] { _load(); });
    }
    QCoro::Task<> _load()
    {
        setBusy(true);
        const QString q = m_query;
        // The lambda takes the API reference and a copy of the text, not the sheet, so typing on
        // does not alter a request under way.
        auto request = Cantina::request(this, &m_gen, [&api = m_ctx.api(), q] {
            return Cantina::Api(api).facturi(QStringLiteral("emisa"), std::nullopt, std::nullopt,
                                             q.isEmpty() ? std::nullopt : std::optional<QString>(q), true);
        });
        const auto r = co_await std::move(request);
        // No result means the answer was dropped, so no member is touched. If a newer search
        // caused it, the busy sign stays on for that one to clear.
        if (!r)
            co_return;
        setBusy(false);
        if (r->ok()) {
            m_results = jr::objects(*r->value);
            // The order must be settled before arata(), since the row keys are positions in this
            // list.
            Cantina::ordoneazaFacturi(m_results);
            arata();
        } else if (!m_loaded) {
            // Only a failed first search comes here: it draws the still empty list, so the empty
            // label shows. After a later failure the previous rows stay.
            arata();
        }
    }
    void arata()
    {
        m_loaded = true;
        // Old rows go first, so that row i on screen is again m_results[i], which both setTrailing
        // and the chosen key count on.
        clearRows();
        for (int i = 0; i < m_results.size(); ++i) {
            const json::object &f = m_results.at(i);
            const bool partial = Cantina::partialIncasata(f);
            addRow(Icons::icon(QStringLiteral("cantinaReceipt"), AppTheme::primary, 22),
                   Cantina::titluFacturaDeIncasat(f), Cantina::subtitluFacturaDeIncasat(f), i);
            setTrailing(i, Cantina::restFacturaDeIncasat(f), partial ? AppTheme::warningDark : AppTheme::text);
        }
        m_empty->setVisible(m_results.isEmpty());
        list()->setVisible(!m_results.isEmpty());
    }
    AppContext &m_ctx;
    QLabel *m_empty;
    QList<json::object> m_results;
    QString m_query;
    bool m_loaded = false;
    RequestGeneration m_gen;
    DebounceTimer m_timer{300};
};

} // namespace

// Runs the sheet to its end and hands back the record, or an empty optional when it was closed
// without a choice.
QCoro::Task<std::optional<boost::json::object>> CantinaFacturaPicker::alege(AppContext &ctx, QWidget *parent)
{
    auto *sheet = new FacturaSheet(ctx, parent);
    auto out = sheet->m_out;
    auto waiting = Cantina::awaitDialog(sheet);
    co_await std::move(waiting);
    co_return *out;
}
