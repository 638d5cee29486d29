/*
 * Passes the reading and saving of the global settings on to the server client and works out level
 * names, the cost level and the defaults of new employees from them. The company record is asked
 * from m_empresa again at each request. The derived values make no request here: they come from
 * the inherited getters, by setting number. nombreNivel is the common step for numNiveles,
 * getDescNivelProg and nombreCosteo.
 */
#include "settings/dm_global.h"

#include "server_api/global/api_cliente_global.h"

#include <cmath>

namespace cardo {

// The client is kept by reference, so it must outlive this object. The function must hold a
// callable: calling an empty std::function throws std::bad_function_call.
DmGlobal::DmGlobal(const APIClienteGlobal &servidor, FuenteEmpresa empresa)
    : m_servidor(servidor)
    , m_empresa(std::move(empresa))
{}

OleVariant DmGlobal::getGlobales()
{
    return m_servidor.getGlobales(m_empresa(), m_leidos);
}

void DmGlobal::grabaGlobales(const OleVariant &delta, bool lActualizaDiccion, int &errorCount)
{
    m_servidor.grabaGlobales(m_empresa(), delta, lActualizaDiccion, errorCount);
}

OleVariant DmGlobal::getDescripcionesGV()
{
    return m_servidor.getDescripcionesGV(m_empresa());
}

void DmGlobal::grabaDescripcionesGV(const OleVariant &delta, bool lActualizaDiccion, int &errorCount)
{
    m_servidor.grabaDescripcionesGV(m_empresa(), delta, lActualizaDiccion, errorCount);
}

OleVariant DmGlobal::getFechaLimite()
{
    return m_servidor.getFechaLimite(m_empresa());
}

bool DmGlobal::setFechaLimite(DateTime dGlobal)
{
    return m_servidor.setFechaLimite(m_empresa(), dGlobal);
}

void DmGlobal::procesaDescripcionesGV(const OleVariant &aGlobalDescripciones)
{
    int errorCount = 0;
    grabaDescripcionesGV(aGlobalDescripciones, true, errorCount);
}

QString DmGlobal::nombreNivel(int index) const
{
    // The setting numbers run on from kNivel1, so index 3 reads kNivel1 + 2.
    if (index >= 1 && index <= 9) {
        return getGlobalString(Globales::kNivel1 - 1 + index).trimmed();
    }
    // Levels 10 to 12 count from a base of their own: index 11 reads kNivel10 + 1.
    if (index >= 10 && index <= 12) {
        return getGlobalString(Globales::kNivel10 - 10 + index).trimmed();
    }
    return {};
}

int DmGlobal::numNiveles() const
{
    int niveles = 0;
    // The count ends at the first gap: with levels 1, 2 and 4 named it is 2.
    while (niveles < 9 && !nombreNivel(niveles + 1).isEmpty()) {
        ++niveles;
    }
    return niveles;
}

QString DmGlobal::getDescNivelProg(int iGlobalNivel) const
{
    const int valor = getGlobalInteger(iGlobalNivel);
    switch (valor) {
    case 0:
        return QStringLiteral("Nivel");
    case 1:
        return QString::fromUtf8("Clasificación");
    case 2:
        return QStringLiteral("Turno");
    default:
        // The first three values are taken by fixed captions, so value 3 is level 1 and value 5 is
        // level 3. A value that leads outside 1 to 12 gives an empty caption.
        return nombreNivel(valor - 2);
    }
}

QString DmGlobal::nivelCosteo() const
{
    return QStringLiteral("CB_NIVEL") + QString::number(getGlobalInteger(Globales::kNivelCosteo));
}

QString DmGlobal::nombreCosteo()
{
    // A blank name is not kept as found, so the next call looks it up again.
    if (m_nombreCosteo.trimmed().isEmpty()) {
        m_nombreCosteo = nombreNivel(getGlobalInteger(Globales::kNivelCosteo));
    }
    return m_nombreCosteo;
}

EmpDefault DmGlobal::getEmpDefault() const
{
    EmpDefault d;
    d.ciudad = getGlobalString(4);
    d.estado = getGlobalString(5);
    d.municipio = getGlobalString(247);
    d.checa = getGlobalBooleano(89);
    d.nacion = getGlobalString(90);
    d.sexo = getGlobalString(91);
    d.credencial = getGlobalString(94);
    d.estadoCivil = getGlobalString(95);
    d.viveEn = getGlobalString(96);
    d.viveCon = getGlobalString(97);
    d.medioTransporte = getGlobalString(98);
    d.estudio = getGlobalString(99);
    d.autoSal = getGlobalBooleano(92);
    d.zonaGeografica = getGlobalString(Globales::kZonaGeografica).left(1);
    d.patron = getGlobalString(105);
    // A salary beyond the range of an amount is no salary a new employee can start with.
    Currency salario;
    d.salario = Currency::tryFromDouble(getGlobalReal(93), salario) ? salario : Currency();
    d.contrato = getGlobalString(100);
    d.puesto = getGlobalString(101);
    d.clasifi = getGlobalString(102);
    d.turno = getGlobalString(103);
    d.tablaSS = getGlobalString(104);
    // nivel[0] comes from setting 106 and nivel[8] from 114.
    for (int i = 0; i < 9; ++i) {
        d.nivel[i] = getGlobalString(106 + i);
    }
    d.siguiente = getGlobalBooleano(116);
    d.regimen = getGlobalInteger(312);
    d.banco = getGlobalString(311);
    return d;
}

} // namespace cardo
