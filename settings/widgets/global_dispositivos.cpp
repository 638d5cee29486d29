#include "settings/widgets/global_dispositivos.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/vela_dialogo.h"
#include "settings/datos_sistema.h"
#include "ui/core/cursor_espera.h"
#include "ui/search/vela_smart_list_box.h"
#include "ui/search/vela_smart_lists.h"
#include "ui/search/vela_smart_lists_button.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

static const char *const kDispositivosCaption = "Lista de Dispositivos";
static const char *const kDispositivosNoEncontrado = "No se encontró Dispositivo";
static const char *const kDispositivosFiltro = "DI_TIPO = %1";
static const char *const kDispositivosErrorLeer = "Error Al Leer Valores Globales";
static const char *const kDispositivosErrorEscribir = "Error Al Escribir Valores Globales";

struct DispositivosTab
{
    const char *caption;
    const char *nota;
};

static const DispositivosTab kDispositivosTabs[5] = {
    {"Relojes",
     "Seleccione solamente los Relojes Checadores que\nésta Empresa utilizará al Procesar Tarjetas.\n\n"
     "Si no se selecciona ninguno,\n la Empresa procesará todos los relojes."},
    {"Cafetería",
     "Seleccione solamente las cafeterías que ésta \n Empresa utilizará al Procesar Tarjetas.\n\n"
     "Si no se selecciona ninguna, \n la Empresa procesará todas las cafeterías."},
    {"Caseta", "Seleccione solamente las casetas que ésta \n Empresa utilizará al Procesar Tarjetas.\n\n"
               "Si no se selecciona ninguna,\n la Empresa procesará todas las casetas."},
    {"Kiosco", "Seleccione solamente los kioscos que\nésta empresa utilizará.\n\n"
               "Si no se selecciona ninguno,\n la empresa utilizará todos los kioscos."},
    {"Var Eridu", "Seleccione solamente Var Eridu que\nésta empresa utilizará.\n\n"
                  "Si no se selecciona ninguno,\n la empresa utilizará todos los Var Eridu."},
};

GlobalDispositivos::GlobalDispositivos(DmBaseGlobal &global, TieneDerecho tieneDerecho, DatosSistema &sistema,
                                       QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
    , m_sistema(sistema)
{
    setObjectName(QStringLiteral("GlobalDispositivos"));
    setWindowTitle(QString::fromUtf8(kDispositivosCaption));
    setIndexDerechos(609);
    setHelpContext(395000);
    m_paginas = creaPaginas();
    for (std::size_t i = 0; i < kTipos.size(); ++i) {
        auto *pagina = new QWidget(m_paginas);
        pagina->setObjectName(QStringLiteral("Tab%1").arg(kTipos[i]));
        auto *rejilla = new QGridLayout(pagina);
        auto *disponibles = new VelaSmartListBox(pagina);
        disponibles->setObjectName(QStringLiteral("Disponibles%1").arg(kTipos[i]));
        auto *asignados = new VelaSmartListBox(pagina);
        asignados->setObjectName(QStringLiteral("Asignados%1").arg(kTipos[i]));
        auto *escoger = new VelaSmartListsButton(pagina);
        escoger->setObjectName(QStringLiteral("Escoger%1").arg(kTipos[i]));
        escoger->setTipo(BotonSmartLists::bsEscoger);
        escoger->setToolTip(QStringLiteral("Escoger Registro"));
        auto *rechazar = new VelaSmartListsButton(pagina);
        rechazar->setObjectName(QStringLiteral("Rechazar%1").arg(kTipos[i]));
        rechazar->setTipo(BotonSmartLists::bsRechazar);
        rechazar->setToolTip(QStringLiteral("Rechazar Registro"));
        auto *botones = new QVBoxLayout;
        botones->addStretch(1);
        botones->addWidget(escoger);
        botones->addWidget(rechazar);
        botones->addStretch(1);
        auto *nota = new QLabel(QString::fromUtf8(kDispositivosTabs[i].nota), pagina);
        nota->setObjectName(QStringLiteral("Nota%1").arg(kTipos[i]));
        rejilla->addWidget(new QLabel(QStringLiteral("Disponibles:"), pagina), 0, 0);
        rejilla->addWidget(new QLabel(QStringLiteral("Asignados:"), pagina), 0, 2);
        rejilla->addWidget(disponibles, 1, 0);
        rejilla->addLayout(botones, 1, 1);
        rejilla->addWidget(asignados, 1, 2);
        rejilla->addWidget(nota, 2, 0, 1, 3);
        m_paginas->addTab(pagina, QString::fromUtf8(kDispositivosTabs[i].caption));

        auto *listas = new VelaSmartLists(pagina);
        listas->borrarAlCopiar = true;
        listas->copiarObjetos = true;
        listas->setListas(disponibles, asignados);
        escoger->setSmartLists(listas);
        rechazar->setSmartLists(listas);
        m_disponibles[i] = disponibles;
        m_asignados[i] = asignados;
        m_listas[i] = listas;
    }
    resize(560, 420);
}

void GlobalDispositivos::formShow()
{
    BaseGlobal::formShow();
    m_paginas->setCurrentIndex(0);
}

void GlobalDispositivos::cargar()
{
    BaseGlobal::cargar();
    try {
        llena();
    } catch (const std::exception &error) {
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kDispositivosErrorLeer), error, 0);
    }
    for (VelaSmartLists *listas : m_listas) {
        listas->refrescar();
    }
}

void GlobalDispositivos::llena()
{
    for (std::size_t i = 0; i < kTipos.size(); ++i) {
        m_disponibles[i]->clear();
        m_asignados[i]->clear();
    }
    m_sistema.getListaDispositivos();
    VelaClientDataSet &disponibles = m_sistema.cdsLstDispDisponibles();
    VelaClientDataSet &asignados = m_sistema.cdsLstDispAsignados();
    VelaClientDataSet &catalogo = m_sistema.cdsSistLstDispositivos();
    catalogo.conectar();
    const auto linea = [](const ClientDataSet &ds) {
        return ds.field(QStringLiteral("DI_NOMBRE")).asString() + QLatin1Char('=') +
               ds.field(QStringLiteral("DI_DESCRIP")).asString();
    };
    for (std::size_t i = 0; i < kTipos.size(); ++i) {
        const int tipo = kTipos[i];
        const QString filtro = QString::fromLatin1(kDispositivosFiltro).arg(tipo);
        disponibles.setFilter(filtro);
        disponibles.setFiltered(true);
        for (disponibles.first(); !disponibles.eof(); disponibles.next()) {
            m_disponibles[i]->agrega(linea(disponibles), tipo);
        }
        asignados.setFilter(filtro);
        asignados.setFiltered(true);
        for (asignados.first(); !asignados.eof(); asignados.next()) {
            const QString nombre = asignados.field(QStringLiteral("DI_NOMBRE")).asString();
            if (!catalogo.locate(QStringLiteral("DI_NOMBRE;DI_TIPO"),
                                 QList<OleVariant>{OleVariant(nombre), OleVariant(tipo)})) {
                throw Error(QString::fromUtf8(kDispositivosNoEncontrado) + nombre);
            }
            m_asignados[i]->agrega(linea(catalogo), tipo);
        }
    }
}

void GlobalDispositivos::descargar()
{
    BaseGlobal::descargar();
    if (lastAction() != kGuardado) {
        return;
    }
    setLastAction(0);
    try {
        const CursorEspera espera;
        VelaClientDataSet &asignados = m_sistema.cdsLstDispAsignados();
        asignados.setFiltered(false);
        m_sistema.preparaListaDispxCom();
        for (VelaSmartListBox *lista : m_asignados) {
            QList<std::pair<QString, int>> lineas;
            for (int fila = 0; fila < lista->count(); ++fila) {
                lineas.append(
                    {lista->item(fila)->text(), VelaSmartListBox::objeto(lista->item(fila)).toInt()});
            }
            m_sistema.llenacdsLstDispAsignados(lineas);
        }
        m_sistema.grabaDispxCom();
        if (asignados.changeCount() == 0) {
            setLastAction(kGuardado);
        }
    } catch (const std::exception &error) {
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kDispositivosErrorEscribir), error, 0);
    }
}

} // namespace cardo
