#pragma once

#include "foundation/client_data_set.h"
#include "recursos/dm_recursos.h"

#include <QSqlDatabase>

#include <vector>

namespace cardo {

// The session's employee lookup as the capture grids see it: an employee number is read from the
// demo company with its name, its accounts and its Infonavit fields into a one-row data set, and
// the lookup modes that the module asks for are recorded (-1 for the way back to the general mode).
class LookupEmpleadosPrueba final
{
public:
    explicit LookupEmpleadosPrueba(QSqlDatabase db)
        : m_db(std::move(db))
    {}

    void instala(ContextoRecursos &c);

    std::vector<int> modos;
    ClientDataSet datos;

private:
    QSqlDatabase m_db;
};

} // namespace cardo
