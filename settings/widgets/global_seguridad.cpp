#include "settings/widgets/global_seguridad.h"

#include "foundation/widgets/vela_dialogo.h"
#include "settings/widgets/servidor_seguridad.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_lookup.h"

#include <QGridLayout>
#include <QLabel>

namespace cardo {

static const char *const kSeguridadCaption = "Seguridad";
static const char *const kSeguridadLongitud = "La Longitud Máxima De La Clave Es De %1 Caracteres";
static const char *const kSeguridadLetrasDigitos =
    "La Cantidad de Letras y Dígitos debe Ser Igual o Menor que Longitud Mínima de la Clave: ";
static const char *const kSeguridadUsuario = "Usuario Tareas Automáticas no puede quedar vacío.";
static const char *const kSeguridadErrorEscribir = "Error al Escribir Valores De Seguridad";
static const char *const kSeguridadErrorLeer = "Error Al Leer Valores Globales";

GlobalSeguridad::GlobalSeguridad(DmBaseGlobal &global, TieneDerecho tieneDerecho, ServidorSeguridad &servidor,
                                 QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
    , m_servidor(servidor)
{
    setObjectName(QStringLiteral("GlobalSeguridad"));
    setWindowTitle(QString::fromUtf8(kSeguridadCaption));
    setIndexDerechos(501);
    setHelpContext(65113);
    auto *rejilla = new QGridLayout(areaCliente());
    int fila = 0;
    const auto numero = [this, rejilla, &fila](const char *nombre, const char *caption, const char *unidad) {
        auto *n = new VelaNumero(areaCliente());
        n->setObjectName(QString::fromLatin1(nombre));
        n->setMascaraNumerica(MascaraNumerica::mnDias);
        n->setMaximumWidth(90);
        auto *etiqueta = new QLabel(QString::fromUtf8(caption), areaCliente());
        etiqueta->setBuddy(n);
        rejilla->addWidget(etiqueta, fila, 0);
        rejilla->addWidget(n, fila, 1);
        rejilla->addWidget(new QLabel(QString::fromUtf8(unidad), areaCliente()), fila, 2);
        ++fila;
        return n;
    };
    m_expiracion = numero("eExpiracion", "&Claves expiran en:", "Días");
    m_limitePass = numero("eLimitePass", "Longitud &mínima de clave:", "Caracteres");
    m_minLetras = numero("eMinLetrasPass", "Cantidad mínima de &letras de clave:", "Letras");
    m_minDigitos = numero("eMinDigitosPass", "Cantidad mínima de &dígitos de clave:", "Dígitos");
    m_almacenar = numero("eAlmacenarPass", "Cantidad de claves a &almacenar:", "Claves");
    m_intentos = numero("eIntentos", "Bloquear &usuario a los:", "Intentos fallidos");
    m_diasInactivos = numero("eDiasInactivos", "&Bloquear usuario a los:", "Días de inactividad");
    m_tiempoInactivo = numero("eTiempoInactivo", "Límite de &inactividad del sistema:", "Minutos");
    m_usuario = new VelaKeyLookup(areaCliente());
    m_usuario->setObjectName(QStringLiteral("eUsuarioTareasAutomaticas"));
    auto *etiqueta = new QLabel(QStringLiteral("Usuario tareas automáticas:"), areaCliente());
    rejilla->addWidget(etiqueta, fila, 0);
    rejilla->addWidget(m_usuario, fila, 1, 1, 2);
    rejilla->setColumnStretch(2, 1);
    connect(m_usuario, &VelaKeyLookup::salio, this, [this] { alSalirUsuario(); });
}

void GlobalSeguridad::cargar()
{
    try {
        const DatosSeguridad datos = m_servidor.getSeguridad();
        m_expiracion->setValue(datos.passwordExpiracion);
        m_limitePass->setValue(datos.passwordLongitud);
        m_minLetras->setValue(datos.passwordLetras);
        m_minDigitos->setValue(datos.passwordDigitos);
        m_almacenar->setValue(datos.passwordLog);
        m_intentos->setValue(datos.passwordIntentos);
        m_diasInactivos->setValue(datos.inactividad);
        m_tiempoInactivo->setValue(datos.timeOut);
        m_usuario->setValor(datos.usuarioTareasAutomaticas);
    } catch (const std::exception &error) {
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kSeguridadErrorLeer), error, 0);
    }
}

void GlobalSeguridad::alSalirUsuario()
{
    if (m_usuario->valor() < 1) {
        dialogoError(windowTitle(), QString::fromUtf8(kSeguridadUsuario), 0);
        m_usuario->setFocus();
    }
}

void GlobalSeguridad::descargar()
{
    const qint64 longitud = m_limitePass->valorEntero();
    if (longitud > kLongitudMaxima) {
        dialogoError(windowTitle(), QString::fromUtf8(kSeguridadLongitud).arg(kLongitudMaxima), 0);
        m_limitePass->setValue(kLongitudMaxima);
        m_limitePass->setFocus();
        return;
    }
    if (m_minLetras->valorEntero() + m_minDigitos->valorEntero() > longitud) {
        dialogoError(windowTitle(), QString::fromUtf8(kSeguridadLetrasDigitos) + QString::number(longitud),
                     0);
        m_minLetras->setFocus();
        return;
    }
    if (m_usuario->valor() < 1) {
        dialogoError(windowTitle(), QString::fromUtf8(kSeguridadUsuario), 0);
        m_usuario->setFocus();
        return;
    }
    try {
        OleVariant valores = OleVariant::createArray(0, 8, varVariant);
        const VelaNumero *orden[] = {m_expiracion,     m_limitePass, m_intentos,   m_diasInactivos,
                                     m_tiempoInactivo, m_minLetras,  m_minDigitos, m_almacenar};
        for (int i = 0; i < 8; ++i) {
            valores.setAt(i, OleVariant(double(orden[i]->valorEntero())));
        }
        valores.setAt(8, OleVariant(m_usuario->valor()));
        m_servidor.setSeguridad(valores);
        setLastAction(kGuardado);
    } catch (const std::exception &error) {
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kSeguridadErrorEscribir), error, 0);
    }
}

} // namespace cardo
