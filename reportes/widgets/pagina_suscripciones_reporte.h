#pragma once

#include "reportes/catalogo/dm_reportes.h"
#include "reportes/widgets/base_reportes.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace cardo {

class DmSistema;
class PaginaEnviosReporte;

// The report module's subscriptions, kept by the system module (its data set of one report's
// rows).
class SuscripcionesSistema final : public SuscripcionesReportes
{
public:
    explicit SuscripcionesSistema(DmSistema &sistema)
        : m_sistema(sistema)
    {}
    void getReporteSuscrip(int reporte) override;
    void asignaReporte(int reporte) override;
    bool agregaSuscripciones(int usuario, int reporte, int frecuencia, bool enviaVacio) override;
    void borraSuscripciones(int reporte) override;
    void grabaSuscrip() override;
    void vacia() override;

private:
    DmSistema &m_sistema;
};

// The editor's page "Suscripciones": the users subscribed to the report by e-mail ("Personas
// Suscritas") with each one's frequency and what to send when the report has no data (edited),
// and the address and report format of the user (shown), above the report's scheduled sendings.
// The subscribers are added through the users' search and removed here, and travel to the server
// with the report's save; subscribing or removing oneself needs the right to subscribe oneself,
// and a user already listed is not added again.
class PaginaSuscripcionesReporte final : public QWidget, public PaginaEditorExterna
{
    Q_OBJECT
public:
    PaginaSuscripcionesReporte(DmReportes &reportes, DmSistema &sistema, QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void muestraReporte(int reporte, const QString &nombre, bool nuevo) override;
    void habilita(bool activa) override;
    void grabaConReporte(int reporte) override;
    void suscritoPropio() override;

    QListWidget *suscritos() const { return m_lista; }
    QComboBox *frecuencia() const { return m_frecuencia; }
    QComboBox *vacio() const { return m_vacio; }
    QLineEdit *email() const { return m_email; }
    QLineEdit *formato() const { return m_formato; }
    QPushButton *agregaUsuario() const { return m_agrega; }
    QPushButton *borraUsuario() const { return m_borra; }
    PaginaEnviosReporte *envios() const { return m_envios; }

private:
    struct Suscriptor
    {
        int usuario = 0;
        int frecuencia = 0;
        int hayDatos = 0;
        QString titulo;
        QString direccion;
        int formato = 0;
    };

    // The subscriber of the current subscriptions row, named from the users' lookup.
    Suscriptor leeSuscriptor();
    void agrega(const Suscriptor &s);
    bool listado(int usuario) const;
    // Oneself only with the right to subscribe oneself (the message otherwise); a user already
    // listed is not added again.
    bool puedeAgregarSuscriptor(int usuario, bool agregando);
    void muestraSuscriptor(int fila);
    void guardaPropiedades();
    void agregaClick();
    void borraClick();
    void habilitaPropiedades();

    DmReportes &m_reportes;
    DmSistema &m_sistema;
    std::vector<Suscriptor> m_suscriptores;
    bool m_activa = false;
    // The users could not be read: nothing is edited. The server's refusal is shown once.
    bool m_sinUsuarios = false;
    bool m_avisoUsuarios = false;
    QGroupBox *m_personas;
    QListWidget *m_lista;
    QComboBox *m_frecuencia;
    QComboBox *m_vacio;
    QLineEdit *m_email;
    QLineEdit *m_formato;
    QPushButton *m_agrega;
    QPushButton *m_borra;
    PaginaEnviosReporte *m_envios;
};

} // namespace cardo
