#pragma once
// The menu editor's catalogue of components as a model: one row per
// component as the server sent it (name with its unit and the current
// price worked out once per reply), checked when the menu holds it. The
// ticks are the menu's own: they outlive a reload of the catalogue, and a
// ticked id the catalogue no longer lists stays ticked without a row.
#include "modules/cantina/cantina_meniu.h"

#include <boost/json.hpp>

#include <QAbstractListModel>
#include <QList>

class CantinaComponenteModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { PriceRole = Qt::UserRole + 1, IdRole };
    explicit CantinaComponenteModel(QObject *parent = nullptr);
    // Replaces the catalogue with a `cantina_componente` reply; the ticks stay.
    void setComponente(const boost::json::array &componente);
    const QList<boost::json::object> &componente() const { return m_componente; }
    const Cantina::Bifate &bifate() const { return m_bifate; }
    void bifeaza(qint64 id);
    // Ticks or unticks the row's component.
    void comuta(int row);
    std::optional<qint64> id(int row) const;
    const boost::json::object &record(int row) const { return m_componente.at(row); }
    // The sum over the ticked components of the catalogue (as
    // Cantina::totalMeniu, from the prices read once per reply).
    Cantina::Bani total() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    // The ticks changed (the total with them).
    void bifateChanged();

private:
    QList<boost::json::object> m_componente;
    QList<std::optional<qint64>> m_ids;
    QStringList m_nume, m_pret;
    QList<Cantina::Bani> m_pretCurent;
    Cantina::Bifate m_bifate;
};
