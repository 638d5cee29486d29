#pragma once

#include "ui/forms/base_grid_lectura.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace cardo {

class PantallaTabla;
class VelaClientDataSet;

// What sets one table screen apart from the others: the data set it shows (by name, through
// fuente, which the data module's layer gives), the caption (empty: the data set's lookup name,
// read at every connect), help context and rights index, the columns shown with their captions,
// whether the shell's search is offered, and the screen's own behaviour as hooks.
struct ConfigPantallaTabla final
{
    const char *dataSet = "";
    const char *caption = "";
    int ayuda = 0;
    int derecho = 0;
    std::vector<std::pair<const char *, const char *>> columnas = {};
    bool buscar = true;
    // Every connect fetches the data set again.
    bool refrescaAlConectar = false;
    // The data set of the screen by its name; nullptr when its module has none.
    std::function<VelaClientDataSet *(const QString &dataSet)> fuente = {};
    // Once the screen's widgets exist: panels and buttons of its own (agregaPanel).
    std::function<void(PantallaTabla &)> alCrear = {};
    // After every connect, with the data set shown.
    std::function<void(PantallaTabla &)> alConectar = {};
    // After a row was deleted and saved.
    std::function<void(PantallaTabla &)> alBorrar = {};
};

// The read-only grid screen of one table: code tables (a code, a description, English, number
// and text) and the dated and special tables alike, of any data module. Add and modify open the
// table's edit dialog through its data set; delete asks, deletes and saves.
class PantallaTabla final : public BaseGridLectura
{
    Q_OBJECT
public:
    explicit PantallaTabla(ConfigPantallaTabla config, QWidget *parent = nullptr);
    const ConfigPantallaTabla &config() const { return m_config; }
    // The data set shown; nullptr when its module or the table is missing.
    VelaClientDataSet *tabla() const;
    void doLookup() override;
    // Puts a panel of the screen's own above the grid (the first added stays on top).
    void agregaPanel(QWidget *panel);

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    void showEvent(QShowEvent *event) override;

private:
    ConfigPantallaTabla m_config;
    bool m_sumatoria = false;
    int m_paneles = 0;
};

} // namespace cardo
