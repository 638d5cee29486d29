#include "settings/widgets/global_mis_datos.h"

#include "foundation/field.h"
#include "foundation/widgets/vela_dialogo.h"
#include "settings/datos_sistema.h"
#include "settings/widgets/vela_db_check_sn.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_numero.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace cardo {

static const char *const kMisDatosCaption = "Configuración Var Eridu";
static const char *const kMisDatosErrorCaption = "Configuración de Var Eridu";
static const char *const kMisDatosNoInicializada =
    "La configuración de Var Eridu no está inicializada , favor de inicializar Datos de Comparte en CardoCFG";
static const char *const kMisDatosErrorEscribir = "Error Al Escribir Valores Globales";
static const char *const kMisDatosErrorLeer = "Error Al Leer Valores Globales";
static const char *const kMisDatosCarrusel = "MDATOS";

struct MisDatosColumna
{
    const char *campo;
    const char *titulo;
};

static const MisDatosColumna kMisDatosColumnas[] = {
    {"KI_ORDEN", "Orden"},
    {"KI_URL", "Página web"},
    {"KI_TIMEOUT", "Duración"},
    {"KI_REFRESH", "Refrescar"},
};

GlobalMisDatos::GlobalMisDatos(DmBaseGlobal &global, TieneDerecho tieneDerecho, DatosSistema &sistema,
                               QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
    , m_sistema(sistema)
{
    setObjectName(QStringLiteral("GlobalMisDatos"));
    setWindowTitle(QString::fromUtf8(kMisDatosCaption));
    setIndexDerechos(634);
    setHelpContext(10020206);
    m_carrusel = new DataSource(this);
    m_paginas = new DataSource(this);

    auto *raiz = new QVBoxLayout(areaCliente());
    auto *forma = new QFormLayout;
    m_empresa = new VelaDBKeyCombo(areaCliente());
    m_empresa->setObjectName(QStringLiteral("Empresa"));
    m_empresa->setDataSource(m_carrusel);
    m_empresa->setDataField(QStringLiteral("CM_CODIGO"));
    m_empresa->setMinimumWidth(300);
    agregaFila(forma, QStringLiteral("Empresa para reportes:"), m_empresa);

    m_limite = new VelaDBNumero(areaCliente());
    m_limite->setObjectName(QStringLiteral("Limite"));
    m_limite->setDataSource(m_carrusel);
    m_limite->setDataField(QStringLiteral("KW_TIM_DAT"));
    m_limite->setMascaraNumerica(MascaraNumerica::mnDias);
    m_limite->setMaximumWidth(80);
    auto *limite = new QWidget(areaCliente());
    auto *fila = new QHBoxLayout(limite);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(m_limite);
    fila->addWidget(new QLabel(QStringLiteral("Segundos"), limite));
    fila->addStretch(1);
    QLabel *etiqueta = agregaFila(forma, QString::fromUtf8("Límite de inactividad:"), limite);
    etiqueta->setBuddy(m_limite);

    m_nip = new VelaDbCheckSN(areaCliente());
    m_nip->setObjectName(QStringLiteral("PedirNip"));
    m_nip->setDataSource(m_carrusel);
    m_nip->setDataField(QStringLiteral("KW_GET_NIP"));
    agregaFila(forma, QStringLiteral("Pedir NIP:"), m_nip);

    m_raiz = new QLineEdit(areaCliente());
    m_raiz->setObjectName(QStringLiteral("Raiz"));
    m_raiz->setMinimumWidth(300);
    agregaFila(forma, QString::fromUtf8("Dirección raíz:"), m_raiz);
    raiz->addLayout(forma);

    m_grid = new VelaDbGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("Paginas"));
    raiz->addWidget(m_grid, 1);
    resize(560, 380);
}

GlobalMisDatos::~GlobalMisDatos()
{
    m_grid->setDataSet(nullptr);
    m_carrusel->setDataSet(nullptr);
    m_paginas->setDataSet(nullptr);
}

void GlobalMisDatos::cargar()
{
    try {
        bool inicializada = false;
        {
            const CursorEspera espera;
            VelaLookupDataSet &empresas = m_sistema.cdsEmpresas();
            empresas.conectar();
            QStringList lista;
            for (empresas.first(); !empresas.eof(); empresas.next()) {
                lista.append(
                    QStringLiteral("%1=%2").arg(empresas.field(QStringLiteral("CM_CODIGO")).asString(),
                                                empresas.field(QStringLiteral("CM_NOMBRE")).asString()));
            }
            m_empresa->setLista(lista);

            VelaLookupDataSet &carruseles = m_sistema.cdsCarruseles();
            carruseles.conectar();
            inicializada = carruseles.locate(QStringLiteral("KW_CODIGO"),
                                             OleVariant(QString::fromLatin1(kMisDatosCarrusel)));
            if (inicializada) {
                VelaClientDataSet &info = m_sistema.cdsCarruselesInfo();
                info.conectar();
                for (const MisDatosColumna &c : kMisDatosColumnas) {
                    if (Field *f = info.findField(QString::fromLatin1(c.campo))) {
                        f->setDisplayLabel(QString::fromUtf8(c.titulo));
                    }
                }
                if (Field *f = info.findField(QStringLiteral("KI_ORDEN"))) {
                    f->setReadOnly(true);
                }
                if (Field *f = info.findField(QStringLiteral("KW_CODIGO"))) {
                    f->setVisible(false);
                }
                m_carrusel->setDataSet(&carruseles);
                m_paginas->setDataSet(&info);
                m_grid->setDataSet(&info);
            }
        }
        if (!inicializada) {
            dialogoError(QString::fromUtf8(kMisDatosErrorCaption), QString::fromUtf8(kMisDatosNoInicializada),
                         0);
            m_sistema.cdsCarruseles().close();
        }
        const CursorEspera espera;
        m_raiz->setText(m_sistema.getGlobalRaizKiosco());
    } catch (const std::exception &error) {
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kMisDatosErrorLeer), error, 0);
    }
}

void GlobalMisDatos::descargar()
{
    try {
        const CursorEspera espera;
        VelaLookupDataSet &carruseles = m_sistema.cdsCarruseles();
        if (carruseles.isActive()) {
            carruseles.enviar();
        }
        m_sistema.grabaGlobalRaizKiosco(m_raiz->text());
        // The page stays open while the server refuses some change of the carousel.
        if (!carruseles.isActive() || (carruseles.changeCount() == 0 && !carruseles.isEditing())) {
            done(mrOk);
        }
    } catch (const std::exception &error) {
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kMisDatosErrorEscribir), error, 0);
    }
}

void GlobalMisDatos::cancelarClick()
{
    for (VelaClientDataSet *ds :
         {static_cast<VelaClientDataSet *>(&m_sistema.cdsCarruseles()), &m_sistema.cdsCarruselesInfo()}) {
        if (ds->isActive()) {
            ds->cancel();
            ds->cancelUpdates();
        }
    }
    BaseGlobal::cancelarClick();
}

} // namespace cardo
