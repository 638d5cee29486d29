#pragma once

#include "foundation/listas_fijas.h"
#include "ui/core/vela_numero.h"
#include "ui/forms/base_edicion.h"

#include <QAction>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QTabWidget;

namespace cardo {

class VelaClientDataSet;

// How a dialog of the lookup tables edits one column (SoloLectura: a number shown, never edited;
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
    // Lookup: the data set of the module whose keys it offers (only active rows).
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

// Where a dialog shows the confidentiality levels of its row.
enum class ConfidencialidadTabla : unsigned char { Ninguna, Grupo, Pagina };

class EditaTabla;

// What sets one table's edit dialog apart: the data set of the lookup-tables module, the caption
// (empty: the data set's lookup name, read at every connect), the rights index, the help context,
// the controls and the height.
struct ConfigEdicionTabla final
{
    int tabla = 0;
    const char *dataSet = "";
    const char *caption = "";
    int derecho = 0;
    int ayuda = 0;
    std::vector<CampoTabla> campos;
    int alto = 247;
    // The toolbar's sub-account import (the org levels).
    bool importa = false;
    ConfidencialidadTabla confidencialidad = ConfidencialidadTabla::Ninguna;
    // The rules of the dialog's own: connected once the controls exist.
    void (*reglas)(EditaTabla &) = nullptr;
    // Pages listed here come in this order, before any other.
    std::vector<const char *> paginas = {};
    int ancho = 460;
    // The headings of the grid's columns (CampoTabla::columna), and a fixed note shown under it.
    std::vector<const char *> columnas = {};
    const char *nota = "";
    // The data set of another module by its name; nullptr: the lookup-tables module's.
    VelaClientDataSet *(*fuente)(const QString &dataSet) = nullptr;
};

// The edit dialog of a row of one table of the lookup-tables module: the five columns of a code
// table (code in upper case, description, English, number, text) or the columns of a dated or
// special table. The dialog holds no table data and no rules: the data module checks the row
// before the post and saves it at once; the server's refusals come back through its reconcile
// handling and the dialog stays editing the failed row.
class EditaTabla final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditaTabla(const ConfigEdicionTabla &config, QWidget *parent = nullptr);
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
    class SelectorConfidencialidad *selector() const { return m_selector; }
    // Enables a column's control with its label.
    void habilitaCampo(const QString &campo, bool enabled);
    // The topic of the help file that F1 opens (0: none); also the dialog's "helpCtx" property.
    int helpContext() const { return m_config.ayuda; }

    // The dialog's rules: run at every show (after the base's), before a write (false abandons
    // it silently: nothing is sent and the row stays in edit).
    std::function<void()> alMostrar;
    std::function<bool()> antesDeEscribir;

    // The dialogs of every table that has one, by table number.
    static const ConfigEdicionTabla *configuracion(int tabla);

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

// Opens the edit dialog of a table number: each dialog is made the first time and kept, except
// those of the org levels, made anew every time; the level of the supervisors shows its user
// (read only) while supervisor enrolment is on. Installed into the data module by
// instalaEdicionTablas.
void abreEdicionTabla(int tabla);
// The open dialog of a table number while it is shown (tests); nullptr otherwise.
EditaTabla *edicionTabla(int tabla);
// Makes the data module open the dialogs of this layer; frees them on removal.
void instalaEdicionTablas(class DmTablas &dm);
void liberaEdicionTablas();

} // namespace cardo
