#pragma once

#include "foundation/datos_periodo.h"
#include "foundation/enumeraciones.h"
#include "timbrado/peticion_ws.h"
#include "timbrado/respuesta_struct.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace cardo {

class DmTimbrado;
class EsperaPeticiones;
class ManejadorPeticiones;
class VelaCXWizard;
class VelaGrid;
class VelaKeyLookup;
class VelaLookupDataSet;

// What the stamping wizard reads of the session and the shell. Only the stamping module is
// required; none of the pointers is owned.
struct ContextoWizardTimbrado
{
    DmTimbrado *timbrado = nullptr;
    std::function<DatosPeriodo()> periodo;
    std::function<QString()> descripcionPeriodo;
    std::function<bool(int global)> globalBooleano;
    // Makes the legal entity the session's active one (empty: none).
    std::function<void(const QString &razonSocial)> setRazonSocial;
    // The stored conditions (QU_CODIGO, QU_FILTRO).
    VelaLookupDataSet *condiciones = nullptr;
    // The employee search; transferidos asks for the one over the transferred employees. True
    // with the number when one was chosen.
    std::function<bool(bool transferidos, QString &numero)> buscaEmpleado;
    // The formula builder over the entity, with the text and the cursor; answers the new text.
    std::function<QString(int entidad, const QString &formula, int cursor)> construyeFormula;
    // The worker's waits (the pause before a retry); none: the real ones.
    std::shared_ptr<EsperaPeticiones> espera;
};

// "Timbrado de Recibos de Nómina": the receipts of the active period of one legal entity go to the
// stamping service for validation, one package at a time, and the service's errors, warnings and
// notices are shown. The outcome stays in the stamping module: whether the service answered, the
// total of its answers and the payment date. While the packages go, the window stays responsive:
// each request is waited for through the worker's queued completion and its status texts arrive
// queued too; Cancel reaches the retry pause and the call in progress.
class WizardTimbradoThreadForm : public QDialog, public ILogBitacora, public INotificarStatusReporte
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 341001;
    enum Pagina { pgInicio, pgOpciones, pgFiltro, pgReportes, pgRecibos, pgTimbrado };
    enum Pestana { tabErrores, tabAdvertencias, tabAvisos };
    // The messages of the service shown when leaving the first two pages.
    enum class MensajesServicio { avisosContribuyente, cartaServicio };
    static constexpr int kImagenNinguna = 0;
    static constexpr int kImagenTermino = 1;
    static constexpr int kImagenError = 2;
    static constexpr int kImagenProcesando = 4;
    // The employee entities of the formula builder: the transferred employees' and the payroll's.
    static constexpr int kEntidadTransferidos = 10;
    static constexpr int kEntidadNomina = 387;
    static constexpr int kGlobalTransferidos = 275;

    explicit WizardTimbradoThreadForm(const ContextoWizardTimbrado &contexto, QWidget *parent = nullptr);
    ~WizardTimbradoThreadForm() override;

    // Shows the service's notices or letter before the step; answers whether the step goes on.
    // Unset: it goes on.
    std::function<bool(MensajesServicio cual)> muestraMensajesServicio;

    void escribirBitacoraLog(const QString &) override {}
    void escribirBitacoraError(const QString &) override {}
    void notificarStatusReporte(const QString &titulo, const QString &descripcion, const QString &detalle,
                                int statusOk, bool enable) override;

    // The filters of the employee page, as the receipt reports get them.
    QString filtroRango() const;
    QString filtroCondicion() const;
    QString filtroFormula() const;

    QStackedWidget *paginas() const { return m_paginas; }
    QPushButton *atras() const { return m_atras; }
    QPushButton *siguiente() const { return m_siguiente; }
    QPushButton *aplicar() const { return m_aplicar; }
    QPushButton *cancelar() const { return m_cancelar; }
    QComboBox *descripcion() const { return m_descripcion; }
    QComboBox *periodicidad() const { return m_periodicidad; }
    QCheckBox *detalle(int i) const { return m_detalles[i]; }
    QRadioButton *rbTodos() const { return m_rbTodos; }
    QRadioButton *rbRango() const { return m_rbRango; }
    QRadioButton *rbLista() const { return m_rbLista; }
    QLineEdit *eInicial() const { return m_eInicial; }
    QLineEdit *eFinal() const { return m_eFinal; }
    QLineEdit *eLista() const { return m_eLista; }
    QPushButton *bInicial() const { return m_bInicial; }
    QPushButton *bFinal() const { return m_bFinal; }
    QPushButton *bLista() const { return m_bLista; }
    VelaKeyLookup *eCondicion() const { return m_eCondicion; }
    QPlainTextEdit *sFiltro() const { return m_sFiltro; }
    QPushButton *bFormula() const { return m_bFormula; }
    QListWidget *reportes() const { return m_reportes; }
    VelaGrid *gridPeriodos() const { return m_gridPeriodos; }
    VelaGrid *gridRecibos() const { return m_gridRecibos; }
    QPushButton *exportarRecibos() const { return m_exportarRecibos; }
    QLabel *nota() const { return m_nota; }
    QProgressBar *avance() const { return m_avance; }
    QLabel *estado() const { return m_estado; }
    QLabel *aValidar() const { return m_aValidar; }
    QLabel *saldo() const { return m_saldo; }
    QLabel *timbrados() const { return m_timbrados; }
    QTabWidget *pestanas() const { return m_pestanas; }
    VelaGrid *gridResultado(Pestana p) const { return m_resultados[p]; }
    QPushButton *exportarResultados() const { return m_exportarResultados; }
    // The image of a report's title line (0 to 4).
    int imagenReporte(int reporte) const;
    // The receipts grid on the loaded receipts: the report's number, name, RFC and perceptions
    // columns, found by their labels whatever their case, fitted, and their count in "A validar:".
    void muestraRecibos();
    // The result tabs on the module's stored answer, counted into their captions and fitted;
    // primera also shows the first tab with rows, in the order errors, warnings, notices.
    void muestraRespuesta(bool primera);
    bool enviando() const { return m_enviando; }

signals:
    // The status label changed.
    void estadoCambiado(const QString &texto);
    // A package's request is queued (index from 0).
    void paqueteEnviado(int paquete);
    // The Apply run ended; ok closes the wizard.
    void envioTerminado(bool ok);

protected:
    // The subclass's captions.
    struct Textos
    {
        QString caption;
        QString titulos[6];
        QString descripciones[6];
    };
    WizardTimbradoThreadForm(const ContextoWizardTimbrado &contexto, const Textos &textos, QWidget *parent);
    static Textos textos(const char *caption, const char *const *titulos, const char *const *descripciones);
    static Textos textosBase();
    void reject() override;
    void showEvent(QShowEvent *event) override;

private:
    void construye(const Textos &textos);
    void llenaPeriodo();
    void seleccionaContribuyente();
    QString campoContribuyente(const QString &campo) const;
    void antesDeMover(int &pagina, bool &puede);
    void alCambiarPagina();
    void reiniciaReportes();
    bool listaRecibosAValidar();
    void habilitaRango(TipoRangoActivo tipo);
    void buscaEmpleadoEn(QLineEdit *edit, bool agrega);
    bool validaNumeros();
    void setEstado(const QString &texto);
    void actualizaPestanas();
    void enlazaResultados(bool enlazar);
    void exportaRecibos();
    void exportaResultados();
    void alCancelar();
    void bitacora(const QString &detalle);
    // The Apply run.
    void alAplicar();
    bool iniciaEnvio();
    void enviaPaquete();
    void alTerminarPeticion(quintptr id);
    void terminaEnvio(bool ok);
    void falla(const QString &mensaje);
    void liberaManejador();

    ContextoWizardTimbrado m_ctx;
    DmTimbrado &m_dm;
    VelaCXWizard *m_control;
    QStackedWidget *m_paginas;
    QPushButton *m_atras;
    QPushButton *m_siguiente;
    QPushButton *m_aplicar;
    QPushButton *m_cancelar;
    QLabel *m_tipo;
    QLabel *m_numero;
    QLabel *m_numeroDescripcion;
    QLabel *m_del;
    QLabel *m_al;
    QLabel *m_status;
    QLabel *m_uso;
    QComboBox *m_descripcion;
    QComboBox *m_periodicidad;
    VelaGrid *m_gridPeriodos;
    QCheckBox *m_detalles[4];
    QRadioButton *m_rbTodos;
    QRadioButton *m_rbRango;
    QRadioButton *m_rbLista;
    QLineEdit *m_eInicial;
    QLineEdit *m_eFinal;
    QLineEdit *m_eLista;
    QPushButton *m_bInicial;
    QPushButton *m_bFinal;
    QPushButton *m_bLista;
    VelaKeyLookup *m_eCondicion;
    QPlainTextEdit *m_sFiltro;
    QPushButton *m_bFormula;
    QListWidget *m_reportes;
    VelaGrid *m_gridRecibos;
    QPushButton *m_exportarRecibos;
    QLabel *m_nota;
    QProgressBar *m_avance;
    QLabel *m_estado;
    QLabel *m_aValidar;
    QLabel *m_saldo;
    QLabel *m_timbrados;
    QTabWidget *m_pestanas;
    VelaGrid *m_resultados[3];
    QPushButton *m_exportarResultados;

    TipoRangoActivo m_tipoRango = TipoRangoActivo::raTodos;
    bool m_allowTimbrarHayDatos = false;
    bool m_recargarReportes = false;
    DatosPeriodo m_periodo;
    // The receipts grid's columns (field, caption) and the report's labels of those fields.
    std::vector<std::pair<QString, QString>> m_columnasRecibos;
    std::vector<std::pair<QString, QString>> m_etiquetasRecibos;

    // The Apply run's state.
    bool m_enviando = false;
    bool m_cancelado = false;
    std::unique_ptr<ManejadorPeticiones> m_manejador;
    std::shared_ptr<PeticionWS> m_peticion;
    QStringList m_documentos;
    int m_indice = 0;
    QString m_ultimaPeticion;
    QString m_ultimaRespuesta;
    // Shared with the worker's status callback, which may outlive a closed wizard.
    std::shared_ptr<QPointer<WizardTimbradoThreadForm>> m_yo;
};

// The wizard as the payroll's validation shows it: "Validar timbrado", with its own page texts.
class WizardValidarTimbradoThreadHerenciaForm final : public WizardTimbradoThreadForm
{
    Q_OBJECT
public:
    explicit WizardValidarTimbradoThreadHerenciaForm(const ContextoWizardTimbrado &contexto,
                                                     QWidget *parent = nullptr);
};

} // namespace cardo
