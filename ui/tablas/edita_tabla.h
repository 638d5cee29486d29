#pragma once

#include "foundation/listas_fijas.h"
#include "ui/core/vela_numero.h"
#include "ui/forms/base_edicion.h"
#include "ui/tablas/selector_confidencialidad.h"

#include <QAction>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QTabWidget;
class QValidator;

namespace cardo {

class VelaClientDataSet;
class VelaLookupDataSet;

// How a table's edit dialog edits one column (SoloLectura: a number shown, never edited;
// Mayusculas: a text typed in upper case; Check: "S"/"N"; CheckFijo: a check shown, never
// edited; Lista: a fixed list with numeric keys; Lookup: a key of another table of the module;
// Memo: a text of several lines).
enum class TipoControlTabla : unsigned char {
    Texto,
    Codigo,
    Numero,
    Fecha,
    SoloLectura,
    Mayusculas,
    Check,
    CheckFijo,
    Lista,
    Lookup,
    Memo
};

struct CampoTabla final
{
    const char *campo = "";
    const char *etiqueta = "";
    TipoControlTabla tipo = TipoControlTabla::Texto;
    MascaraNumerica mascara = MascaraNumerica::mnNumeroGlobal;
    // Lista: the fixed list, its offset and a line put before its first one ("< Todos >").
    ListasFijas lista = ListasFijas::lfNinguna;
    int offset = 0;
    const char *primera = "";
    // Lookup: the data set whose keys it offers (only active rows), found through
    // ConfigEdicionTabla::lookups.
    const char *lookup = "";
    // The tab the control sits on; empty: above the tabs.
    const char *pagina = "";
    // Lista: the lines the drop-down shows at once (0: the default).
    int lineas = 0;
    // The titled group box the row sits in (consecutive rows of one title share it); empty: none.
    const char *grupo = "";
    // 1..n: a cell of the dialog's grid in that column (ConfigEdicionTabla::columnas); a control
    // with a label starts a new grid row named by it, one without continues the row. 0: a row of
    // its own.
    int columna = 0;
    // Lookup: the condition on the offered rows ("CO_NUMERO < 1000").
    const char *filtro = "";
};

// A validator that turns what is typed into upper case (codes).
QValidator *creaValidadorMayusculas(QObject *parent);

// Where a dialog shows the confidentiality levels of its row.
enum class ConfidencialidadTabla : unsigned char { Ninguna, Grupo, Pagina };

class EditaTabla;

// What sets one table's edit dialog apart: the table's number and data set (found through
// fuente, which the data module's layer gives), the caption (empty: the data set's lookup name,
// read at every connect), the rights index, the help context, the controls and the height.
struct ConfigEdicionTabla final
{
    int tabla = 0;
    const char *dataSet = "";
    const char *caption = "";
    int derecho = 0;
    // The topic of the help file; unset: the table's own, which the module's layer fills in
    // (0: none).
    std::optional<int> ayuda = {};
    std::vector<CampoTabla> campos = {};
    int alto = 247;
    // The toolbar's sub-account import (the org levels).
    bool importa = false;
    ConfidencialidadTabla confidencialidad = ConfidencialidadTabla::Ninguna;
    // The rules of the dialog's own: connected once the controls exist.
    std::function<void(EditaTabla &)> reglas = {};
    // Pages listed here come in this order, before any other.
    std::vector<const char *> paginas = {};
    int ancho = 460;
    // The headings of the grid's columns (CampoTabla::columna), and a fixed note shown under it.
    std::vector<const char *> columnas = {};
    const char *nota = "";
    // The data set of the dialog by its name; nullptr when its module has none.
    std::function<VelaClientDataSet *(const QString &dataSet)> fuente = {};
    // The data sets that Lookup controls offer, by name; nullptr when there is none.
    std::function<VelaLookupDataSet *(const QString &dataSet)> lookups = {};
    // Where the confidentiality selector reads the company's levels and opens their chooser.
    FuenteConfidencialidad fuenteConfidencialidad = {};
};

// The edit dialog of a row of one table: the five columns of a code table (code in upper case,
// description, English, number, text) or the columns of a dated or special table, of any data
// module. The dialog holds no table data and no rules: the data module checks the row
// before the post and saves it at once; the server's refusals come back through its reconcile
// handling and the dialog stays editing the failed row.
class EditaTabla final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditaTabla(ConfigEdicionTabla config, QWidget *parent = nullptr);
    const ConfigEdicionTabla &config() const { return m_config; }
    VelaClientDataSet *tabla() const;
    // The control of a column; nullptr when the dialog has none.
    QWidget *control(const QString &campo) const;
    void doLookup() override;
    // The toolbar action "Importación de Subcuentas Contables"; nullptr when the dialog has none.
    QAction *importaSubCuentas() const { return m_importa; }
    // The label of a column's control; nullptr when there is none.
    QLabel *etiqueta(const QString &campo) const;
    // A tab of the dialog by its title; nullptr when there is none.
    QWidget *pagina(const QString &titulo) const;
    QTabWidget *paginas() const { return m_paginas; }
    SelectorConfidencialidad *selector() const { return m_selector; }
    // Enables a column's control with its label.
    void habilitaCampo(const QString &campo, bool enabled);
    // The topic of the help file that F1 opens (0: none); also the dialog's help property.
    int helpContext() const { return m_config.ayuda.value_or(0); }

    // The dialog's rules: run at every show (after the base's), before a write (false abandons
    // it silently: nothing is sent and the row stays in edit).
    std::function<void()> alMostrar;
    std::function<bool()> antesDeEscribir;

protected:
    void conectaDatos() override;
    void habilitaControles() override;
    void escribirCambios() override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *creaControl(const CampoTabla &c, QWidget *padre);

    ConfigEdicionTabla m_config;
    QAction *m_importa = nullptr;
    std::vector<std::pair<QString, QWidget *>> m_controles;
    std::vector<std::pair<QString, QLabel *>> m_etiquetas;
    QTabWidget *m_paginas = nullptr;
    SelectorConfidencialidad *m_selector = nullptr;
};

} // namespace cardo
