#pragma once

#include "reportes/definicion_irapida.h"
#include "reportes/widgets/base_reportes.h"
#include "reportes/widgets/corrida_irapida.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace cardo {

// What the quick-print editor asks of the rest of the program beyond the common editor's services.
struct ServiciosImpresionRapida final
{
    ContextoCorridaIRapida corrida;
    // The report picker over the quick-print reports: true with the chosen report's number.
    std::function<bool(int &reporte)> escogeReporte;
    // The network printers' browser from the current value: true with the chosen destination.
    std::function<bool(QString &destino)> escogeImpresoraRed;
};

// The editor and runner of quick-print reports: the common pages plus "Lista de Campos" (each
// field of the header, detail or footer band at its row and column, with its attributes and
// alignment), "Grupos" (the company-level group first; each other group starts a new form),
// "Impresora" (port, printer, form geometry, compensation, copies, the report-wide codes, the free
// initial and final codes and the page range) and "Impresiones Subsecuentes" (the follow-on
// reports and how their sheets are organised). A report with follow-on reports cannot be
// previewed; printing it closes the editor, which then asks for the follow-on run.
class ImpresionRapida final : public BaseReportes
{
    Q_OBJECT
public:
    ImpresionRapida(DmReportes &dm, ServiciosEditorReportes servicios, ServiciosImpresionRapida rapida,
                    QWidget *parent = nullptr);
    ~ImpresionRapida() override;

    void agregaCampo();
    void agregaFormulaCampo();
    void borraCampo();
    void agregaGrupo();
    void agregaFormulaGrupo();
    void borraGrupo();
    void editaCodigos();
    void buscaReporteSubsecuente();
    void buscaImpresoraRed();
    void ejecutaReporte(int pantalla) override;
    // Set when printing closed the editor to run the follow-on reports.
    bool subsecuentesPedidos() const { return m_subsecuentesPedidos; }

    CamposIRapida &campos() { return m_campos; }
    const Fuente &fuente() const { return m_fuente; }
    QComboBox *banda() const { return m_bandaSel; }
    QListWidget *lbCampos() const { return m_lbCampos; }
    QSpinBox *lineasForma() const { return m_lineasForma; }
    QSpinBox *lineasEncabezado() const { return m_lineasEncabezado; }
    QSpinBox *lineasDetalle() const { return m_lineasDetalle; }
    QLabel *lineasPie() const { return m_lineasPie; }
    QLabel *codigosTexto() const { return m_codigosTexto; }
    QLineEdit *inicial() const { return m_inicial; }
    QLineEdit * final() const { return m_final; }
    QComboBox *puerto() const { return m_puerto; }
    QLineEdit *subsecuentes() const { return m_subsecuentes; }

protected:
    void cargaListas() override;
    void grabaControles() override;
    // The common items, then the quick print's fields.
    void grabaItems(ClientDataSet &items, int reporte) override;
    PaginaEditor paginaInicial() const override { return PaginaEditor::peCampos; }
    void showEvent(QShowEvent *event) override;

private:
    TipoBanda bandaMostrada() const;
    std::vector<CampoIRapida> &listaMostrada();
    CampoIRapida *campoActual();
    void refrescaCampos(int fila);
    void muestraCampo(int fila);
    void guardaCampo();
    void refrescaGrupos(int fila);
    void muestraGrupo(int fila);
    void guardaGrupo();
    void calculaLineas(LineaEditada editada);
    void muestraCodigos();
    void habilitaPreliminar();
    void cambio();

    ServiciosImpresionRapida m_rapida;
    CamposIRapida m_campos;
    Fuente m_fuente;
    GeometriaForma m_aceptada;
    bool m_cargando = false;
    bool m_subsecuentesPedidos = false;

    QComboBox *m_bandaSel;
    QListWidget *m_lbCampos;
    QPushButton *m_borraCampo;
    QGroupBox *m_propiedades;
    QLineEdit *m_tituloCampo;
    QLineEdit *m_formulaCampo;
    QLineEdit *m_mascaraCampo;
    QSpinBox *m_anchoCampo;
    QSpinBox *m_columnaCampo;
    QSpinBox *m_renglonCampo;
    QCheckBox *m_negrita;
    QCheckBox *m_italica;
    QCheckBox *m_subrayado;
    QCheckBox *m_comprimido;
    QComboBox *m_alineacion;
    QComboBox *m_bandaCampo;

    QListWidget *m_lbGrupos;
    QLineEdit *m_tituloGrupo;
    QLineEdit *m_formulaGrupo;
    QPushButton *m_borraGrupo;

    QComboBox *m_puerto;
    QComboBox *m_impresora;
    QSpinBox *m_lineasForma;
    QSpinBox *m_lineasEncabezado;
    QSpinBox *m_lineasDetalle;
    QLabel *m_lineasPie;
    QSpinBox *m_compensacion;
    QSpinBox *m_compensaCada;
    QSpinBox *m_copias;
    QLabel *m_codigosTexto;
    QLineEdit *m_inicial;
    QLineEdit *m_final;
    QLineEdit *m_paginaInicial;
    QLineEdit *m_paginaFinal;

    QLineEdit *m_subsecuentes;
    QRadioButton *m_porHoja;
    QRadioButton *m_porReporte;
    QComboBox *m_puertoSub;
    QComboBox *m_impresoraSub;
};

// Runs the follow-on reports of the report that the data module holds, with its stored items; a
// failure is shown.
void imprimeSubsecuentesActivo(DmReportes &dm, const ContextoCorridaIRapida &contexto);

} // namespace cardo
