#pragma once

#include "foundation/vela_params.h"
#include "sistema/dm_sistema.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/base_edicion.h"
#include "ui/tablas/edita_tabla.h"
#include "ui/tablas/pantalla_tabla.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace cardo {

class VelaDBKeyLookup;
class VelaFecha;
class VelaKeyLookup;

// "Terminales": the terminals, active, inactive or all of them, with their import and the
// requests for all of them (their templates again, a diagnosis).
class Terminales final : public PantallaTabla
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 667;
    static constexpr int kBitImportar = 32;
    static constexpr int kBitSincronizar = 64;
    static constexpr int kProcesoImportar = 180;
    // The import wizard, and whether the program has it.
    struct Importacion
    {
        std::function<bool()> disponible;
        std::function<void()> abre;
    };
    Terminales(DmSistema &dm, Importacion importacion, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("Terminales"); }
    QComboBox *activo() const { return m_activo; }
    QPushButton *importar() const { return m_importar; }
    QPushButton *sincronizar() const { return m_sincronizar; }
    QPushButton *diagnostico() const { return m_diagnostico; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;

private:
    void solicita(int solicitud, const char *titulo, const char *pregunta, const char *aviso);
    // The active terminals' filter of the combo: "", "S" or "N".
    QString filtroActivo() const;

    DmSistema &m_dm;
    Importacion m_importacion;
    QComboBox *m_activo;
    QPushButton *m_importar;
    QPushButton *m_sincronizar;
    QPushButton *m_diagnostico;
};

// "Grupos" and its dialog: the company's terminal groups.
ConfigPantallaTabla configPantallaGruposTerminales(DmSistema &dm);
ConfigEdicionTabla configEditGruposTerminales(DmSistema &dm);
// "Mensajes": the message catalogue's dialog.
ConfigEdicionTabla configEditMensajes(DmSistema &dm);

// "Terminales por Grupo": the terminals of the group chosen, which "Agregar Terminal" changes
// through "Lista de Terminales".
class SistDispPorGrupo final : public PantallaTabla
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 652;
    SistDispPorGrupo(DmSistema &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("SistDispPorGrupo"); }
    VelaKeyLookup *grupo() const { return m_grupo; }
    QPushButton *agregarTerminal() const { return m_agregarTerminal; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;

private:
    void filtra();
    void abreLista();
    void usaBoton();

    DmSistema &m_dm;
    VelaKeyLookup *m_grupo;
    QPushButton *m_agregarTerminal;
    bool m_puedeAgregar;
};

// "Lista de Terminales": every terminal, checked when it belongs to the group; OK stores the
// group's terminals as checked.
class ListadoDispositivos final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit ListadoDispositivos(DmSistema &dm, QWidget *parent = nullptr);
    QListWidget *lista() const { return m_lista; }
    QPushButton *prenderTodos() const { return m_prender; }
    QPushButton *apagarTodos() const { return m_apagar; }
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void marcaTodos(bool marcado);

    DmSistema &m_dm;
    QListWidget *m_lista;
    QPushButton *m_prender;
    QPushButton *m_apagar;
};

// "Mensajes por Terminal": the messages scheduled on the terminal chosen.
class MensajesPorTerminal final : public PantallaTabla
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 666;
    MensajesPorTerminal(DmSistema &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("MensajesPorTerminal"); }
    VelaKeyLookup *terminal() const { return m_terminal; }
    // The filter of the scheduled messages of a terminal (-1 when none is chosen).
    static QString filtroMensajes(const QString &terminal);

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void modificar() override;

private:
    void filtra();

    DmSistema &m_dm;
    VelaKeyLookup *m_terminal;
};

// "Mensajes por terminal": one scheduled message, applied at once with "Aplicar mensaje".
class EditMensajesPorTerminal final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 480000;
    explicit EditMensajesPorTerminal(DmSistema &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("EditMensajesPorTerminal"); }
    QPushButton *aplicar() const { return m_aplicar; }
    QCheckBox *porHora() const { return m_porHora; }
    QWidget *espera() const { return m_espera; }
    QLineEdit *hora() const { return m_hora; }
    void aplicaMensaje();

protected:
    void conectaDatos() override;
    void habilitaControles() override;
    void showEvent(QShowEvent *event) override;

private:
    void habilitaHora();
    void muestraHora();

    DmSistema &m_dm;
    QPushButton *m_aplicar;
    QCheckBox *m_porHora;
    QWidget *m_espera;
    QLineEdit *m_hora;
    bool m_cargando = false;
};

// "Bitácora Terminales Vrx": what the terminals reported between two dates, by company,
// terminal and words of the message.
class BitacoraRegBio final : public PantallaTabla
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 643;
    // The day the dates start at.
    BitacoraRegBio(DmSistema &dm, std::function<DateTime()> hoy, VelaLookupDataSet *empresas,
                   QWidget *parent = nullptr);
    ~BitacoraRegBio() override;
    static QString clase() { return QStringLiteral("BitacoraRegBio"); }
    VelaFecha *inicio() const { return m_inicio; }
    VelaFecha *fin() const { return m_fin; }
    VelaKeyLookup *empresa() const { return m_empresa; }
    VelaKeyLookup *terminal() const { return m_terminal; }
    QLineEdit *mensaje() const { return m_mensaje; }
    QPushButton *refrescar() const { return m_refrescar; }
    // The parameters of the last load.
    const VelaParams &parametros() const { return m_parametros; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void showEvent(QShowEvent *event) override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;

private:
    void carga();

    DmSistema &m_dm;
    std::function<DateTime()> m_hoy;
    VelaKeyLookup *m_empresa;
    VelaKeyLookup *m_terminal;
    QLineEdit *m_mensaje;
    VelaFecha *m_inicio;
    VelaFecha *m_fin;
    QPushButton *m_refrescar;
    VelaParams m_parametros;
};

// "Detalle del mensaje": one log entry, read only.
class EditBitacoraRegBio final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit EditBitacoraRegBio(DmSistema &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("EditBitacoraRegBio"); }
    QPlainTextEdit *detalle() const { return m_detalle; }
    QString valor(const char *campo) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    DmSistema &m_dm;
    std::vector<std::pair<const char *, QLineEdit *>> m_campos;
    QPlainTextEdit *m_detalle;
};

} // namespace cardo
