#pragma once

#include "foundation/enumeraciones.h"
#include "foundation/listas_fijas.h"
#include "ui/core/vela_dlg_modal.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace cardo {

class ExportIniFile;

// One key of a format's section and the control that edits it.
struct OpcionExportacion final
{
    enum class Tipo { Logico, Entero, Texto, Color, Clave, Lista, Imagen };

    QString clave;
    Tipo tipo = Tipo::Logico;
    int defecto = 0;      // Logico, Entero, Color, Lista
    QString defectoTexto; // Texto, Imagen
    QString caption;
    QString pagina;                                 // the tab that holds it
    QString grupo;                                  // the group box that holds it
    ListasFijas lista = ListasFijas::lfTipoFormato; // Lista: the fixed list behind the combo
    QStringList opciones;                           // Lista without a fixed list: the radio buttons' texts
};

// The keys of a format's dialog besides the common ones, with their defaults, in the order
// the dialog shows them.
std::vector<OpcionExportacion> opcionesDeFormato(TipoFormato formato);
// "Render Shapes" is off by default for the spreadsheet only.
bool figurasPorDefecto(TipoFormato formato);

// The export options of one output format: the pages and items to export, and the format's
// own keys, read from and written to its section of the options file. OK saves; Cancel writes
// nothing.
class DocumentDlg : public VelaDlgModal
{
    Q_OBJECT
public:
    DocumentDlg(TipoFormato formato, std::unique_ptr<ExportIniFile> ini, QWidget *parent = nullptr);
    ~DocumentDlg() override;

    TipoFormato formato() const { return m_formato; }
    // The control of a key (named after it), or nullptr.
    QWidget *control(const QString &clave) const { return m_controles.value(clave); }
    QLineEdit *confirmacion(const QString &clave) const { return m_confirmaciones.value(clave); }
    QRadioButton *rbTodas() const { return m_rbTodas; }
    QRadioButton *rbRango() const { return m_rbRango; }
    QLineEdit *ePaginas() const { return m_ePaginas; }
    QGroupBox *gbItemsToRender() const { return m_gbItems; }
    QTabWidget *paginas() const { return m_tabs; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void construye();
    QWidget *creaControl(const OpcionExportacion &opcion, QWidget *padre);
    void cargaPreferencias();
    void grabaPreferencias();
    void actualizaHabilitados();
    void verificaConfirmacion(const QString &clave);
    static QString captionGrupo(const QString &grupo);

    TipoFormato m_formato;
    std::unique_ptr<ExportIniFile> m_ini;
    std::vector<OpcionExportacion> m_opciones;
    QHash<QString, QWidget *> m_controles;
    QHash<QString, QLineEdit *> m_confirmaciones;
    QHash<QString, QGroupBox *> m_grupos;
    QTabWidget *m_tabs = nullptr;
    QRadioButton *m_rbTodas = nullptr;
    QRadioButton *m_rbRango = nullptr;
    QLineEdit *m_ePaginas = nullptr;
    QGroupBox *m_gbItems = nullptr;
    QCheckBox *m_cbTextos = nullptr;
    QCheckBox *m_cbFiguras = nullptr;
    QCheckBox *m_cbImagen = nullptr;
    QStackedWidget *m_ligas = nullptr;
    bool m_cargado = false;
};

// Shows the options dialog of the format over the user's options file.
void muestraPreferenciasExportacion(TipoFormato formato, QWidget *parent = nullptr);

} // namespace cardo
