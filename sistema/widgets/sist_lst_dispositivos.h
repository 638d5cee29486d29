#pragma once

#include "sistema/dm_sistema.h"
#include "ui/forms/base_edicion.h"
#include "ui/forms/base_edicion_renglon.h"
#include "ui/forms/base_grid_lectura.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

namespace cardo {

class VelaDBKeyCombo;

// "Lista de Dispositivos": the devices of the company's sites. "Configurar cafetería" is enabled
// only on a cafeteria and opens its station configuration under bit 32 of the list's right.
class SistLstDispositivos final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 608;
    static constexpr int kBitConfigurar = 32;
    static constexpr int kAyuda = 393000;
    explicit SistLstDispositivos(DmSistema &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("SistLstDispositivos"); }
    QPushButton *configurar() const { return m_configurar; }
    void configuraCafeteria();

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;

private:
    void habilitaConfigurar();

    DmSistema &m_dm;
    QPushButton *m_configurar;
    QAction *m_accionConfigurar;
};

// The dialog of one device: its type cannot change once it is a configured cafeteria.
class EditSistLstDispositivos final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditSistLstDispositivos(DmSistema &dm, QWidget *parent = nullptr);
    VelaDBKeyCombo *tipo() const { return m_tipo; }

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;

private:
    DmSistema &m_dm;
    VelaDBKeyCombo *m_tipo;
};

// "Configuración de Cafetería": what a cafeteria station shows and asks, its nine meal names, its
// administrator and its calendar of events by weekday. While open it gives the system module the
// speed, meal type and keyboard choice that no field holds. Only a user's change puts the
// configuration in edit, and the device reads "Configurada" only after the server took the save.
class FormaConfigura final : public BaseEdicionRenglon, public DmSistema::ControlesCafeteria
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 394002;
    explicit FormaConfigura(DmSistema &dm, QWidget *parent = nullptr);
    ~FormaConfigura() override;

    int velocidad() const override;
    QString tipoComida() const override;
    bool usaTeclado() const override;

    QSpinBox *editTipoComida() const { return m_tipoComida; }
    QLabel *nombreTipoComida() const { return m_nombreTipo; }
    QSlider *barraVelocidad() const { return m_velocidad; }
    QCheckBox *teclado() const { return m_teclado; }
    QComboBox *semana() const { return m_semana; }

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    void escribirCambios() override;

private:
    void muestraTipoComida();
    void cargaControles();
    void llenaAcciones();
    void editaPorUsuario();

    DmSistema &m_dm;
    QSpinBox *m_tipoComida;
    QLabel *m_nombreTipo;
    QSlider *m_velocidad;
    QCheckBox *m_teclado;
    QComboBox *m_semana;
    QStringList m_acciones;
    bool m_cargando = false;
    bool m_guardado = false; // the last send left nothing pending
};

} // namespace cardo
