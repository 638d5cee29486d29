#pragma once

#include "settings/widgets/base_global.h"

namespace cardo {

class ServidorSeguridad;
class VelaKeyLookup;
class VelaNumero;

// The password and session rules of the user accounts. They are not company settings: the page
// reads and writes them through the session.
class GlobalSeguridad final : public BaseGlobal
{
    Q_OBJECT
public:
    static constexpr int kLongitudMaxima = 14;

    GlobalSeguridad(DmBaseGlobal &global, TieneDerecho tieneDerecho, ServidorSeguridad &servidor,
                    QWidget *parent = nullptr);

protected:
    void cargar() override;
    void descargar() override;

private:
    void alSalirUsuario();

    ServidorSeguridad &m_servidor;
    VelaNumero *m_expiracion;
    VelaNumero *m_limitePass;
    VelaNumero *m_minLetras;
    VelaNumero *m_minDigitos;
    VelaNumero *m_almacenar;
    VelaNumero *m_intentos;
    VelaNumero *m_diasInactivos;
    VelaNumero *m_tiempoInactivo;
    VelaKeyLookup *m_usuario;
};

} // namespace cardo
