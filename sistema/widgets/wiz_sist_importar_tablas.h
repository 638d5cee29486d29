#pragma once

#include "foundation/client_data_set.h"
#include "process/widgets/cx_base_wizard.h"

#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace cardo {

class ArrancadoresAsistentes;
class ArrancadoresProcesos;
class DmProcesos;
class DmSistema;
class VelaKeyCombo;
class VelaSmartListBox;
class VelaSmartLists;

// What the table import wizards start their runs with: the process module (its query module keeps
// the target database, its list the parsed rows) and its starters; the folder of the default file.
struct ContextoImportarTablas
{
    DmProcesos *procesos = nullptr;
    ArrancadoresProcesos *arrancadores = nullptr;
    QString carpetaPrograma;
};

// The common part of the two table import wizards of the current catalogue entry: the group
// "Base de Datos" with its code, description and type, the target table among the entry's tables
// and the file to import with its search button. Choosing a table names the file after it in the
// same folder. The target database travels as the entry's import descriptor.
class WizSistImportarTablasBase : public CxBaseWizard
{
    Q_OBJECT
public:
    QComboBox *tablaDestino() const { return m_tabla; }
    QLineEdit *archivo() const { return m_archivo; }
    QPushButton *buscaArchivo() const { return m_buscar; }
    // The last file whose verification was accepted.
    const QString &archivoVerif() const { return m_archivoVerif; }

protected:
    // The caption heads the first page too; extension names the default file and the one that
    // follows a chosen table, filtro and extensionDialogo shape the file dialog.
    WizSistImportarTablasBase(DmSistema &dm, ContextoImportarTablas contexto, const QString &caption,
                              const QString &extension, const QString &filtro,
                              const QString &extensionDialogo, QWidget *parent);

    void showEvent(QShowEvent *event) override;
    // The group "Base de Datos" of the current catalogue entry on a page.
    QGroupBox *agregaGrupoBaseDatos(QWidget *pagina, int y);
    // The checks of Next on the first page: a table, a file, an existing file.
    bool revisaTablaYArchivo();
    // Whether the file is to be verified: always for a file other than the last one verified,
    // otherwise when the user asks to verify it again.
    bool verificarDeNuevo();
    QString nombreArchivo() const;
    QString campoBaseDatos(const char *campo) const;
    void agregaDatosBaseDatos();

    DmSistema &m_dm;
    ContextoImportarTablas m_contexto;
    QString m_extension;
    QString m_filtroArchivo;
    QString m_extensionDialogo;
    QString m_archivoVerif;
    QComboBox *m_tabla = nullptr;
    QLineEdit *m_archivo = nullptr;
    QPushButton *m_buscar = nullptr;

private:
    void llenaGrupos();
    std::vector<QGroupBox *> m_gruposBaseDatos;
};

// "Importar tablas desde XML" (process 188): a table file read whole against the target table's
// columns and key, and imported adding only the new rows or overwriting the existing ones.
class WizSistImportarTablas final : public WizSistImportarTablasBase
{
    Q_OBJECT
public:
    explicit WizSistImportarTablas(DmSistema &dm, ContextoImportarTablas contexto, QWidget *parent = nullptr);

    QRadioButton *rbNuevo() const { return m_nuevo; }
    QRadioButton *rbEncimar() const { return m_encimar; }
    // The rows of the file last read.
    ClientDataSet &datosTabla() { return m_datos; }

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    void mueve(int &destino, bool &canMove);
    bool verifica();

    QRadioButton *m_nuevo = nullptr;
    QRadioButton *m_encimar = nullptr;
    ClientDataSet m_datos;
};

// "Importar tablas desde CSV" (process 190): the columns of the file chosen in order (the key
// columns first), the server's parse of its lines reviewed in the error list and the row list,
// then the rows left imported.
class WizSistImportarTablasCSV final : public WizSistImportarTablasBase
{
    Q_OBJECT
public:
    explicit WizSistImportarTablasCSV(DmSistema &dm, ContextoImportarTablas contexto,
                                      QWidget *parent = nullptr);

    VelaKeyCombo *formatoFecha() const { return m_formatoFecha; }
    VelaSmartListBox *camposDisponibles() const { return m_disponibles; }
    VelaSmartListBox *camposSeleccion() const { return m_seleccion; }
    VelaSmartLists *listas() const { return m_listas; }
    QGroupBox *grupoCamposTabla() const { return m_grupoDisponibles; }
    QWidget *panelVerificando() const { return m_panel; }
    QWidget *paginaCampos() const { return m_campos; }
    // The chosen columns as one text: names separated by commas, one holding a blank or a comma
    // between double quotes.
    QString camposTexto() const;

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    void mueve(int &destino, bool &canMove);
    void cargaCampos();
    bool verifica();

    QWidget *m_campos = nullptr;
    VelaKeyCombo *m_formatoFecha = nullptr;
    QWidget *m_panel = nullptr;
    QGroupBox *m_grupoDisponibles = nullptr;
    VelaSmartListBox *m_disponibles = nullptr;
    VelaSmartListBox *m_seleccion = nullptr;
    VelaSmartLists *m_listas = nullptr;
    QStringList m_llaves;
};

// Fills the process slots of both wizards.
void registraAsistentesImportarTablas(ArrancadoresAsistentes &asistentes, DmSistema &dm,
                                      ContextoImportarTablas contexto);

} // namespace cardo
