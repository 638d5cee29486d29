#pragma once

#include "ui/forms/base_grid_edicion.h"

#include <QStringList>
#include <QStyledItemDelegate>

class QButtonGroup;
class QRadioButton;
class QToolButton;

namespace cardo {

class DmCafeteria;

// The cell editors of the capture grids: a date edit, or a list of the items given (each item its
// text as the field takes it). The value goes into the field of the grid's row through its data set.
class CafeteriaCeldaDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Tipo { Fecha, Lista };
    CafeteriaCeldaDelegate(Tipo tipo, QStringList items, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    Tipo m_tipo;
    QStringList m_items;
};

// "Registro de Comidas": meals of many employees at once. Before the save the counts typed in
// "Comidas" go to the meals or to the extras, as the choice above the grid says.
class GridComidas final : public BaseGridEdicion
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 11612;
    explicit GridComidas(DmCafeteria &dm, QWidget *parent = nullptr);
    QRadioButton *comidas() const { return m_comidas; }
    QRadioButton *extras() const { return m_extras; }
    void buscar() override;

protected:
    void conectaDatos() override;
    void escribirCambios() override;

private:
    DmCafeteria &m_dm;
    QRadioButton *m_comidas;
    QRadioButton *m_extras;
};

// "Registro de checadas de caseta": gatehouse punches of many employees; the punctual buttons write
// the entry or exit time of the row's employee on the row's day. A deletion goes with the OK.
class GridCaseta final : public BaseGridEdicion
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 10010120;
    explicit GridCaseta(DmCafeteria &dm, QWidget *parent = nullptr);
    QToolButton *puntual(int tipo) const { return tipo == 0 ? m_entradaPuntual : m_salidaPuntual; }
    void buscar() override;

protected:
    void conectaDatos() override;

private:
    void habilitaPuntuales();
    void ponPuntual(int tipo);

    DmCafeteria &m_dm;
    QToolButton *m_entradaPuntual;
    QToolButton *m_salidaPuntual;
};

} // namespace cardo
