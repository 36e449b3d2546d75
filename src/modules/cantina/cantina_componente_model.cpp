// The menu editor's catalogue model (see the header).
#include "modules/cantina/cantina_componente_model.h"

#include "core/json/json_read.h"
#include "modules/cantina/cantina_valori.h"

CantinaComponenteModel::CantinaComponenteModel(QObject *parent)
    : QAbstractListModel(parent)
{}

void CantinaComponenteModel::setComponente(const boost::json::array &componente)
{
    beginResetModel();
    m_componente = jr::objects(componente);
    m_ids.clear();
    m_nume.clear();
    m_pret.clear();
    m_pretCurent.clear();
    for (const boost::json::object &c : m_componente) {
        m_ids << Cantina::idDin(c, "id_componenta");
        m_nume << Cantina::numeComponenta(c);
        m_pretCurent << Cantina::sumaBani(c, "pret_curent").value_or(0);
        m_pret << Cantina::textBani(m_pretCurent.last()) + QStringLiteral(" Lei");
    }
    endResetModel();
    Q_EMIT bifateChanged();
}

void CantinaComponenteModel::bifeaza(qint64 id)
{
    if (m_bifate.contains(id))
        return;
    m_bifate.add(id);
    const qsizetype row = m_ids.indexOf(id);
    if (row >= 0)
        Q_EMIT dataChanged(index(int(row)), index(int(row)), {Qt::CheckStateRole});
    Q_EMIT bifateChanged();
}

void CantinaComponenteModel::comuta(int row)
{
    const std::optional<qint64> i = id(row);
    if (!i)
        return;
    m_bifate.toggle(*i);
    Q_EMIT dataChanged(index(row), index(row), {Qt::CheckStateRole});
    Q_EMIT bifateChanged();
}

Cantina::Bani CantinaComponenteModel::total() const
{
    Cantina::Bani t = 0;
    for (qsizetype i = 0; i < m_ids.size(); ++i) {
        if (m_ids[i] && m_bifate.contains(*m_ids[i]))
            t += m_pretCurent[i];
    }
    return t;
}

std::optional<qint64> CantinaComponenteModel::id(int row) const
{
    return row >= 0 && row < m_ids.size() ? m_ids.at(row) : std::nullopt;
}

int CantinaComponenteModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_componente.size());
}

QVariant CantinaComponenteModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_componente.size())
        return {};
    const int r = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return m_nume.at(r);
    case PriceRole:
        return m_pret.at(r);
    case IdRole:
        return m_ids.at(r) ? QVariant(*m_ids.at(r)) : QVariant();
    case Qt::CheckStateRole:
        return m_ids.at(r) && m_bifate.contains(*m_ids.at(r)) ? Qt::Checked : Qt::Unchecked;
    case Qt::AccessibleTextRole:
        return m_nume.at(r) + QStringLiteral(", ") + m_pret.at(r);
    default:
        return {};
    }
}

bool CantinaComponenteModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid())
        return false;
    const bool want = value.toInt() == Qt::Checked;
    if ((data(index, role).toInt() == Qt::Checked) != want)
        comuta(index.row());
    return true;
}

Qt::ItemFlags CantinaComponenteModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}
