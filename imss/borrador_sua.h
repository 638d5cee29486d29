#pragma once

#include "process/exporta_sua.h"

#include <QString>

namespace cardo {

// Deletes an employer's old rows from the SUA program's own database before the program imports
// the files of the SUA export, so that it does not duplicate insured workers and movements: every
// worker of the registration with all its data, or its movements (all, or those of the exported
// month with the disabilities that start in it).
//
// The database is reached through ODBC. The connection text is a setting ("%1" the database
// file, "%2" the password, each best written in braces, "{%1}"); the password comes from the
// settings store and none is built in. Every value travels as a bound parameter, and all the deletes of one
// run go in one transaction: a failure anywhere leaves the database as it was.
class BorradorSua final
{
public:
    struct Conexion
    {
        QString plantilla;
        QString password;
    };

    explicit BorradorSua(Conexion conexion);

    // Raises with the user's message when the registration is blank, the folder or the database
    // file is missing, the connection fails or a statement fails (after the rollback).
    void borrar(const BorradoSua &datos) const;

    // The connection text of that file and password: "%1" and "%2" of the template replaced.
    static QString cadenaConexion(const QString &plantilla, const QString &archivo, const QString &password);
    // The database file in the SUA folder.
    static QString archivoBaseDatos(const QString &carpeta);

private:
    Conexion m_conexion;
};

} // namespace cardo
