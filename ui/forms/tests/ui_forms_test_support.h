#pragma once

#include "foundation/vela_client_data_set.h"
#include "session/derechos_acceso.h"
#include "ui/forms/base_edicion.h"
#include "ui/forms/base_grid_edicion.h"
#include "ui/data/tests/ui_data_test_support.h"
#include "ui/forms/base_grid_lectura.h"

#include <QHeaderView>
#include <QString>
#include <QStringList>
#include <QTableView>

#include <functional>

class QAbstractItemModel;
class QWidget;

namespace cardo {

class VelaDBEdit;

// Makes the widget's window the active one, as the user's click would.
void formsActiva(QWidget *widget);
// The rows of a data set as the grid shows them, each "a|b|c", joined by new lines.
QString formsFilas(const QAbstractItemModel &modelo);

// The rights table of the session, as the session hands it to the forms.
class FormsDerechosPrueba final
{
public:
    FormsDerechosPrueba();
    ~FormsDerechosPrueba();
    DerechosAcceso derechos;
};

// A data module for the tests: one data set of a lookup table whose fetch and send are given by
// the test, the edit dialog opened from its add and modify events.
class FormsDmPrueba final
{
public:
    FormsDmPrueba();
    ~FormsDmPrueba();
    static FormsDmPrueba *actual();

    VelaClientDataSet cds;
    // Fills cds on every fetch.
    std::function<void(VelaClientDataSet &)> adquiere;
    // Sends the delta and gives the reconcile packet.
    std::function<OleVariant(const OleVariant &delta)> graba;
    int envios = 0;
};

// The edit dialog of the lookup table: code and description.
class FormsEditaTabla final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kIndice = 171;
    explicit FormsEditaTabla(QWidget *parent = nullptr);
    VelaDBEdit *codigo() const { return m_codigo; }
    VelaDBEdit *descripcion() const { return m_descripcion; }

protected:
    void conectaDatos() override;

private:
    VelaDBEdit *m_codigo;
    VelaDBEdit *m_descripcion;
};

// The query screen of the lookup table.
class FormsPantallaTabla final : public BaseGridLectura
{
    Q_OBJECT
public:
    explicit FormsPantallaTabla(QWidget *parent = nullptr);
    // Connect failures on request.
    bool fallaConectar = false;

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
};

// The capture grid of the lookup table.
class FormsGridTabla final : public BaseGridEdicion
{
    Q_OBJECT
public:
    explicit FormsGridTabla(QWidget *parent = nullptr);
    // The rights index of the next dialog made.
    static inline int indiceSiguiente = 0;

protected:
    void conectaDatos() override;
};

// The captions of a grid's shown columns as the user sees them, left to right.
inline QStringList titulosVisibles(const QTableView &grid)
{
    QStringList titulos;
    const QHeaderView *h = grid.horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (!h->isSectionHidden(c)) {
            titulos.append(grid.model()->headerData(c, Qt::Horizontal).toString());
        }
    }
    return titulos;
}

} // namespace cardo
