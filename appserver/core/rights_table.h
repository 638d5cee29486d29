#pragma once

#include <QHash>
#include <QString>

namespace cardo {

class ServerStorage;

// The bits of a right (table ACCESO). Rights may define further bits of their own.
enum DerechoBit : int {
    DerechoConsulta = 1,
    DerechoAlta = 2,
    DerechoBaja = 4,
    DerechoModifica = 8,
    DerechoImprime = 16,
};

// The rights of the user groups in each company: group × company × right number → bit mask.
// The administrators' group holds every bit of every right in every company. Checks fail
// closed: an unknown group, right or company, and an empty mask, grant nothing.
class RightsTable final
{
public:
    static constexpr int kGrupoAdministradores = 1;
    static constexpr int kTodosLosBits = 0x7fffffff;

    explicit RightsTable(ServerStorage &storage);

    void asignaDerecho(int grupo, const QString &empresa, int numero, int mascara);
    // The group's mask of the right in the company; 0 when none is recorded.
    int derecho(int grupo, const QString &empresa, int numero);
    // Whether the group holds every bit of the mask.
    bool tieneDerecho(int grupo, const QString &empresa, int numero, int mascara);
    // Every right that the group holds in the company, by number (rights without bits are
    // left out); the administrators get no entries, as they hold everything.
    QHash<int, int> derechos(int grupo, const QString &empresa);
    // Whether the group may open the company: a company of the registry in which the group
    // holds at least one right (the administrators, every company of the registry).
    bool accesoEmpresa(int grupo, const QString &empresa);

    ServerStorage &storage() const { return m_storage; }

private:
    ServerStorage &m_storage;
};

} // namespace cardo
