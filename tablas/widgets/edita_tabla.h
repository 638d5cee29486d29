#pragma once

#include "ui/core/vela_numero.h"
#include "ui/forms/base_edicion.h"

#include <QAction>
#include <QString>

#include <vector>

namespace cardo {

class VelaClientDataSet;

// How a dialog of the lookup tables edits one column (SoloLectura: a number shown, never edited).
enum class TipoControlTabla : unsigned char { Texto, Codigo, Numero, Fecha, SoloLectura };

struct CampoTabla final
{
    const char *campo = "";
    const char *etiqueta = "";
    TipoControlTabla tipo = TipoControlTabla::Texto;
    MascaraNumerica mascara = MascaraNumerica::mnNumeroGlobal;
};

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

    // The dialogs of every table that has one, by table number.
    static const ConfigEdicionTabla *configuracion(int tabla);

protected:
    void conectaDatos() override;
    void habilitaControles() override;

private:
    ConfigEdicionTabla m_config;
    QAction *m_importa = nullptr;
    std::vector<std::pair<QString, QWidget *>> m_controles;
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
