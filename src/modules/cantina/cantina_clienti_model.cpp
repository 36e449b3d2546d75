// The payers list's model (see the header).
#include "modules/cantina/cantina_clienti_model.h"

#include "core/json/json_read.h"
#include "modules/cantina/cantina_nomenclatoare.h"

CantinaClientiModel::CantinaClientiModel(QObject *parent)
    : QAbstractListModel(parent)
{}

void CantinaClientiModel::setRows(const boost::json::array &clienti)
{
    QList<Row> rows;
    rows.reserve(qsizetype(clienti.size()));
    for (const boost::json::value &v : clienti) {
        if (!v.is_object())
            continue;
        const boost::json::object &c = v.as_object();
        const QString title = jr::text(c, "denumire");
        rows.append({c, title.isEmpty() ? QStringLiteral("—") : title, Cantina::clientSubtitlu(c), Cantina::tipClient(c)});
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int CantinaClientiModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant CantinaClientiModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return r.title;
    case Qt::ToolTipRole:
    case SubtitleRole:
        return r.subtitle;
    case TipRole:
        return r.tip;
    case IdRole:
        return jr::toInt(r.record, "id_client");
    default:
        return {};
    }
}
