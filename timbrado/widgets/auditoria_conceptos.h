#pragma once

#include "foundation/datos_periodo.h"
#include "timbrado/peticion_ws.h"
#include "timbrado/respuesta_struct.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace cardo {

class DmTimbrado;
class VelaCXWizard;
class VelaKeyLookup;

// What the concept audit shows and where it keeps its report: the stamping module, the session's
// active period with its description, and the user's temporary folder (the system's when unset).
// None is owned.
struct ContextoAuditoriaConceptos
{
    DmTimbrado *timbrado = nullptr;
    std::function<DatosPeriodo()> periodo;
    std::function<QString()> descripcionPeriodo;
    std::function<QString()> carpetaTemporal;
};

// "Auditar configuración de conceptos": the user chooses a legal entity registered with the
// stamping service; on Apply the concepts' stamping configuration is taken from the server (step
// 1), sent to the service for its audit (step 2) and the service's report downloaded into the
// temporary folder (step 3), each step's state in its status row; at the end the document can be
// opened or its folder shown. Cancel during a run asks, and the run stops after the step running.
class WizardAuditarConceptosTimbrado final : public QDialog, public ILogBitacora
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 32143;
    static constexpr int kImagenDeshabilitado = 0;
    static constexpr int kImagenTermino = 1;
    static constexpr int kImagenFallo = 2;
    static constexpr int kImagenProcesando = 4;
    static constexpr int kImagenPendiente = 6;

    explicit WizardAuditarConceptosTimbrado(const ContextoAuditoriaConceptos &contexto,
                                            QWidget *parent = nullptr);
    ~WizardAuditarConceptosTimbrado() override;

    QStackedWidget *paginas() const { return m_paginas; }
    VelaKeyLookup *contribuyente() const { return m_contribuyente; }
    QListWidget *pasos() const { return m_pasos; }
    QLabel *nombreContribuyente() const { return m_nombre; }
    QPushButton *atras() const { return m_atras; }
    QPushButton *siguiente() const { return m_siguiente; }
    QPushButton *aplicar() const { return m_aplicar; }
    QPushButton *cancelar() const { return m_cancelar; }
    // The image of a step's title row.
    int imagenPaso(int paso) const;
    bool procesando() const { return m_procesando; }
    const RespuestaStruct &respuesta() const { return m_respuesta; }

    // The title row of a step (0, 2, 4) by its title; -1 for any other text.
    static int renglonPaso(const QString &titulo);

    void escribirBitacoraLog(const QString &) override {}
    void escribirBitacoraError(const QString &) override {}

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void notifica(const QString &titulo, const QString &descripcion, const QString &detalle, int imagen,
                  bool habilitado);
    void reiniciaEstatus();
    void setBotones(bool habilitar);
    void antesDeMover(int &pagina, bool &puede);
    void alAplicar();
    void alCancelar();
    bool ejecutaAuditoria();
    void muestraPeriodo();

    ContextoAuditoriaConceptos m_contexto;
    VelaCXWizard *m_control;
    QStackedWidget *m_paginas;
    VelaKeyLookup *m_contribuyente;
    QLabel *m_nombre;
    QLabel *m_tipo;
    QLabel *m_numero;
    QLabel *m_del;
    QLabel *m_al;
    QLabel *m_status;
    QLabel *m_descripcion;
    QListWidget *m_pasos;
    QPushButton *m_atras;
    QPushButton *m_siguiente;
    QPushButton *m_aplicar;
    QPushButton *m_cancelar;
    bool m_procesando = false;
    bool m_cancelado = false;
    bool m_cerrarAlTerminar = false;
    RespuestaStruct m_respuesta;
};

} // namespace cardo
