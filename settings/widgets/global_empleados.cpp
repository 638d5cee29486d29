#include "settings/widgets/global_empleados.h"

#include "foundation/listas_fijas.h"
#include "settings/dm_base_global.h"
#include "ui/core/vela_edit.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

static const char *const kEmpleadosFiltroEstado = "TB_ENTIDAD = '%1'";

GlobalEmpleados::GlobalEmpleados(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
{
    setObjectName(QStringLiteral("GlobalEmpleados"));
    setWindowTitle(QStringLiteral("Datos Globales de Empleados"));
    setIndexDerechos(497);
    setHelpContext(65110);
    QTabWidget *tabs = creaPaginas();
    QFormLayout *f = nullptr;
    QWidget *pagina = nullptr;
    const auto edit = [&f, &pagina](int numero, const char *caption) {
        return agregaEdit(f, numero, QString::fromUtf8(caption), pagina);
    };
    const auto lookup = [&f, &pagina](int numero, const char *caption, bool soloActivos) {
        auto *l = creaGlobal<VelaKeyLookup>(numero, pagina);
        l->setEditarSoloActivos(soloActivos);
        agregaFila(f, QString::fromUtf8(caption), l);
        return l;
    };
    const auto check = [&f, &pagina](int numero, const char *caption) {
        return agregaCheck(f, numero, QString::fromUtf8(caption), pagina);
    };
    const auto nueva = [&f, &pagina, tabs](const char *caption) {
        pagina = new QWidget(tabs);
        f = new QFormLayout(pagina);
        tabs->addTab(pagina, QString::fromUtf8(caption));
    };

    nueva("Identificación");
    edit(4, "Ciudad:");
    m_estado = lookup(5, "Estado:", false);
    m_municipio = lookup(247, "Municipio:", false);
    edit(90, "Nacionalidad:");
    // The sex combo's key is the code letter that the setting holds.
    QStringList textos;
    llenaListaFija(ListasFijas::lfSexo, textos);
    QStringList sexos;
    for (int i = 0; i < textos.size(); ++i) {
        sexos.append(obtieneElemento(ListasFijas::lfSexo, i) + QLatin1Char('=') + textos.at(i));
    }
    auto *sexo = creaGlobal<VelaKeyCombo>(91, pagina);
    sexo->setLista(sexos);
    agregaFila(f, QStringLiteral("Sexo:"), sexo);
    edit(94, "Letra credencial:")->setMaximumWidth(60);
    lookup(95, "Estado civil:", false);
    lookup(96, "Vive en:", false);
    lookup(97, "Vive con:", false);
    lookup(98, "Transporte:", false);
    lookup(99, "Grado de estudios:", false);
    check(89, "Checa tarjeta:");
    check(116, "# de empleado automático:");
    auto *especial = new QCheckBox(QStringLiteral("# de Empleado Especial:"), pagina);
    especial->setObjectName(QStringLiteral("EmpleadoEspecial"));
    especial->setVisible(false);

    nueva("Contratación");
    check(92, "Salario por tabulador:");
    auto *salario = creaGlobal<VelaNumero>(93, pagina);
    salario->setMascaraNumerica(MascaraNumerica::mnPesosDiario);
    salario->setMaximumWidth(120);
    agregaFila(f, QStringLiteral("Salario diario:"), salario);
    lookup(100, "Tipo de contrato: ", true);
    lookup(101, "Puesto:", true);
    lookup(102, "Clasificación:", true);
    lookup(103, "Turno:", true);
    lookup(105, "Registro patronal:", true);
    lookup(104, "Tabla de prestaciones:", true);
    edit(44, "Zona geográfica:")->setMaximumWidth(60);
    lookup(115, "Motivo de baja:", false);
    lookup(311, "Banco:", false);
    lookup(312, "Régimen SAT:", false);

    // Only the levels in use are shown, under their names; levels 10 to 12 hold no setting.
    nueva("Área");
    int niveles = 0;
    while (niveles < 9 && !global.getGlobalString(13 + niveles).trimmed().isEmpty()) {
        ++niveles;
    }
    for (int nivel = 1; nivel <= 12; ++nivel) {
        auto *l = new VelaKeyLookup(pagina);
        l->setEditarSoloActivos(true);
        l->setObjectName(QStringLiteral("Nivel%1").arg(nivel));
        if (nivel <= 9) {
            setNumeroGlobal(l, 105 + nivel);
            l->setObjectName(QStringLiteral("Global%1").arg(105 + nivel));
        }
        const QString nombre = nivel <= 9 ? global.getGlobalString(12 + nivel).trimmed() : QString();
        QLabel *etiqueta = agregaFila(f, nombre + QLatin1Char(':'), l);
        f->setRowVisible(etiqueta, nivel <= niveles);
    }

    connect(m_estado, &VelaKeyLookup::validLookup, this, [this] { alCambiarEstado(); });
    connect(m_estado, &VelaKeyLookup::validKey, this, [this] { reglaEstado(); });
    connect(m_municipio, &VelaKeyLookup::validKey, this, [this] { alCambiarMunicipio(); });
}

void GlobalEmpleados::formShow()
{
    BaseGlobal::formShow();
    m_cambio = false;
    reglaEstado();
}

void GlobalEmpleados::reglaEstado()
{
    const QString estado = m_estado->llave();
    m_municipio->setFiltro(estado.trimmed().isEmpty() ? QString()
                                                      : QString::fromLatin1(kEmpleadosFiltroEstado).arg(estado));
    if (m_cambio) {
        m_municipio->setLlave(QString());
    }
}

void GlobalEmpleados::alCambiarEstado()
{
    m_cambio = true;
}

void GlobalEmpleados::alCambiarMunicipio()
{
    if (m_municipio->llave().isEmpty()) {
        return;
    }
    m_cambio = false;
    if (m_entidadDeMunicipio) {
        const QString entidad = m_entidadDeMunicipio(m_municipio->llave());
        if (!entidad.isEmpty()) {
            m_estado->setLlave(entidad);
        }
    }
    reglaEstado();
}

} // namespace cardo
