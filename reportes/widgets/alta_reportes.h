#pragma once

#include "process/widgets/cx_base_wizard.h"
#include "reportes/widgets/corrida_listado.h"

#include <QString>

#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace cardo {

class DmBaseDiccionario;
class DmReportes;

// What the new-report wizard reads of the rest of the program.
struct ServiciosAltaReportes final
{
    // The classifications may be chosen (this product's mode); unset: they may.
    std::function<bool()> modoCardo;
    // The company's global settings: 190 (the new employees' listings take a filter of their
    // own) and 191 (that filter).
    std::function<bool(int global)> globalBooleano;
    std::function<QString(int global)> globalTexto;
    // The templates' file dialog from the name given; the chosen name, or empty when cancelled.
    std::function<QString(const QString &nombre)> escogePlantilla;
    // The preview of the listing being built.
    ContextoCorridaListado corrida;
};

// "Alta de Reportes": the new report's kind, its classification and main table, its template or
// journal kind and, for a listing, the fields it shows (the main table's default columns first and
// checked, those of related tables included). Finishing writes the kind and main table into the
// new header of cdsEditReporte and the report's items (the default orders, the checked columns,
// the company group, the default filters) into cdsCampoRep; cancelling, once confirmed, cancels
// the header. The report data module's new header is appended before the wizard is shown.
class AltaReportes final : public CxBaseWizard
{
    Q_OBJECT
public:
    // The kinds in the order of the radio group, and their report kinds.
    enum Opcion { opListado, opForma, opEtiqueta, opPoliza, opRapida };
    static constexpr int kAyuda = 50001;

    AltaReportes(DmReportes &dm, DmBaseDiccionario &diccionario, ServiciosAltaReportes servicios,
                 QWidget *parent = nullptr);
    ~AltaReportes() override;

    // The report kind (RE_TIPO) and main table (RE_ENTIDAD) chosen.
    int tipoReporte() const;
    int tablaPrincipal() const;
    // True once the wizard wrote the report and its items.
    bool creado() const { return m_creado; }

    QButtonGroup *tipos() const { return m_tipos; }
    QListWidget *clasificaciones() const { return m_clasificaciones; }
    QListWidget *tablas() const { return m_tablas; }
    QComboBox *tipoPoliza() const { return m_tipoPoliza; }
    QComboBox *entidadPoliza() const { return m_entidadPoliza; }
    QLineEdit *titulo() const { return m_titulo; }
    QLineEdit *plantilla() const { return m_plantilla; }
    QListWidget *campos() const { return m_campos; }
    QPushButton *prender() const { return m_prender; }
    QPushButton *apagar() const { return m_apagar; }
    QPushButton *consultar() const { return m_consultar; }
    QWidget *paginaTipo() const { return m_paginaTipo; }
    QWidget *paginaPlantilla() const { return m_paginaPlantilla; }
    QWidget *paginaCampos() const { return m_paginaCampos; }

    // "Consultar": the items generated and the listing previewed.
    void vistaPrevia();

protected:
    void showEvent(QShowEvent *event) override;
    bool ejecutarWizard() override;

private:
    void conecta();
    void clasificacionCambiada();
    void tipoCambiado();
    void ajustaPaginas(const QList<QWidget *> &paginas);
    bool preparaCampos();
    void marcaTodos(bool marca);
    // Writes the kind and main table; false (with its error) when the table is not among the
    // classifications' tables.
    bool escribeEncabezado(bool conTabla);
    void generaItems();
    void ponTitulo(const QString &texto);

    DmReportes &m_dm;
    DmBaseDiccionario &m_diccionario;
    ServiciosAltaReportes m_servicios;
    QList<std::pair<QString, int>> m_listaClasifi;
    int m_ultimaEntidad = -1;
    int m_ultimaTipo = 6;
    bool m_creado = false;
    bool m_conectado = false;

    QWidget *m_paginaTipo;
    QWidget *m_paginaPlantilla;
    QWidget *m_paginaCampos;
    QButtonGroup *m_tipos;
    QLabel *m_imagen;
    QGroupBox *m_grupoClasifi;
    QListWidget *m_clasificaciones;
    QListWidget *m_tablas;
    QLineEdit *m_titulo;
    QLineEdit *m_tituloCampos;
    QLabel *m_etiquetaPlantilla;
    QLineEdit *m_plantilla;
    QToolButton *m_bPlantilla;
    QComboBox *m_tipoPoliza;
    QLabel *m_etiquetaTabla;
    QComboBox *m_entidadPoliza;
    QListWidget *m_campos;
    QPushButton *m_prender;
    QPushButton *m_apagar;
    QPushButton *m_consultar;
};

// Appends the new report's header, shows the wizard and, when it wrote the report, opens it in
// the editor of its kind; a wizard closed any other way leaves nothing behind. True when the
// editor was opened.
bool altaReporte(DmReportes &dm, DmBaseDiccionario &diccionario, ServiciosAltaReportes servicios);

} // namespace cardo
