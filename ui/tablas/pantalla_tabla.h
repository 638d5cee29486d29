#pragma once

#include "ui/forms/base_grid_lectura.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace cardo {

class ClientDataSet;
class PantallaTabla;
class VelaClientDataSet;

// The operations after which a screen fits its columns to their contents again.
enum AjusteTabla : unsigned {
    kAjusteNunca = 0,
    kAjusteRefrescar = 1,
    kAjusteAgregar = 2,
    kAjusteModificar = 4,
    kAjusteBorrar = 8,
};

// The shell's code search of a screen.
enum class BusquedaTabla {
    Ninguna,  // no search offered
    Inactiva, // the command is enabled and opens nothing
    Registro, // the record search (a code table: its lookup search on a copy)
    Entero,   // the record search of an integer key
};

// A test of the screen's own in place of the base's right test of an operation: the bit of the
// rights index (0: the screen's own) and the refusal text.
struct DerechoTabla final
{
    int bit = 0;
    int indice = 0;
    const char *mensaje = "";
};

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
    // After the data set's add and modify returned (their dialog closed, saved or not).
    std::function<void(PantallaTabla &)> alAgregar = {};
    std::function<void(PantallaTabla &)> alModificar = {};
    // The form print of the current row; none: the screen prints no forms.
    std::function<void(PantallaTabla &)> imprimirForma = {};
    // Grid mode of the grid (VelaGrid::modoGrid).
    bool modoGrid = true;
    // The code search: kind, key caption, title (empty: the caption) and key field (empty: the
    // lookup's key field).
    BusquedaTabla busqueda = BusquedaTabla::Registro;
    const char *llaveBusqueda = "Código";
    const char *tituloBusqueda = "";
    const char *campoBusqueda = "";
    // The footer's row count: shown or not, under the column of this field (empty: the first
    // column), placed before the grid's own layout or after it (then the columns are fitted once
    // more).
    bool conteo = true;
    const char *campoConteo = "";
    bool conteoDespues = false;
    // Column grouping with its box; the columns that may not be grouped, or (when given) the
    // only ones that may.
    bool agrupa = false;
    std::vector<const char *> noAgrupables = {};
    std::vector<const char *> soloAgrupables = {};
    // The columns whose title click leaves the order alone.
    std::vector<const char *> sinOrden = {};
    // After which operations the columns are fitted again (AjusteTabla bits).
    unsigned ajuste = kAjusteBorrar;
    // Every column at least as wide as its caption plus 40 pixels.
    bool anchoMinimo = true;
    // Refresh only reconnects: the data is read again when the data set is closed or flagged as
    // changed.
    bool soloReconecta = false;
    // Tests of the screen's own in place of the base's.
    std::optional<DerechoTabla> derechoAgregar = std::nullopt;
    std::optional<DerechoTabla> derechoBorrar = std::nullopt;
    std::optional<DerechoTabla> derechoModificar = std::nullopt;
};

// The read-only grid screen of one table: code tables (a code, a description, English, number
// and text) and the dated and special tables alike, of any data module. Add and modify open the
// table's edit dialog through its data set; delete asks, deletes and saves.
class PantallaTabla : public BaseGridLectura
{
    Q_OBJECT
public:
    explicit PantallaTabla(ConfigPantallaTabla config, QWidget *parent = nullptr);
    ~PantallaTabla() override;
    const ConfigPantallaTabla &config() const { return m_config; }
    // The data set shown; nullptr when its module or the table is missing.
    VelaClientDataSet *tabla() const;
    void doLookup() override;
    // Puts a panel of the screen's own above the grid (the first added stays on top).
    void agregaPanel(QWidget *panel);
    // The column of the footer's row count; -1 when the screen shows none.
    int columnaConteo() const;
    // How many times the columns were fitted to their contents (tests and benches).
    int ajustes() const { return m_ajustes; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    void imprimirForma() override;
    void showEvent(QShowEvent *event) override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    // Fits the columns when the operation is one the screen lists.
    void ajustaTras(AjusteTabla operacion);
    void ajusta();

private:
    bool derechoPropio(const std::optional<DerechoTabla> &derecho, QString &mensaje, bool &resultado) const;
    void creaConteo();
    // The screen's columns on the data set's fields: only its own shown, with its captions. Data
    // read again makes the fields anew, so the grid's model applies them before each reset.
    void aplicaCampos(ClientDataSet &ds) const;
    // The columns in the screen's order, whatever the order of the fields (calculated ones last).
    void ordenaColumnas();
    void antesDeReiniciar();
    void trasReiniciar();

    ConfigPantallaTabla m_config;
    bool m_sumatoria = false;
    bool m_conteoPendiente = false;
    bool m_mostrada = false;
    int m_paneles = 0;
    int m_ajustes = 0;
    // The widths of the shown columns by field, kept over a reset of the grid's model.
    QHash<QString, int> m_anchos;
    // The field of each column of the grid's model, by name.
    std::vector<QString> m_nombresColumnas;
};

} // namespace cardo
