-- Budget scenarios of the payroll simulation: each names a year and a month range; its test cases
-- name an employee and the events assumed for him.
CREATE TABLE ESCENARIO (
    EscenarioCodigo VARCHAR(10) NOT NULL,
    EscenarioDesc VARCHAR(60) NOT NULL DEFAULT '',
    EscenarioYear VARCHAR(4) NOT NULL DEFAULT '',
    EscenarioMesIni SMALLINT NOT NULL DEFAULT 0,
    EscenarioMesFin SMALLINT NOT NULL DEFAULT 11,
    PRIMARY KEY (EscenarioCodigo)
);

CREATE TABLE CASO_PRUEBA (
    PruebaCasoID INTEGER NOT NULL,
    EscenarioCodigo VARCHAR(10) NOT NULL,
    PruebaDesc VARCHAR(60) NOT NULL DEFAULT '',
    PruebaComenta VARCHAR(255) NOT NULL DEFAULT '',
    CB_CODIGO INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (PruebaCasoID)
);

CREATE TABLE EVENTO_CASO (
    EventoID INTEGER NOT NULL,
    PruebaCasoID INTEGER NOT NULL,
    EventoTipo SMALLINT NOT NULL DEFAULT 0,
    EventoSubTipo SMALLINT NOT NULL DEFAULT 0,
    EventoDiaInicio INTEGER NOT NULL DEFAULT 0,
    EventoDiaFin INTEGER NOT NULL DEFAULT 0,
    EventoHoras INTEGER NOT NULL DEFAULT 0,
    EventoIncidencia VARCHAR(6) NOT NULL DEFAULT '',
    EventoMotivo VARCHAR(6) NOT NULL DEFAULT '',
    EventoCHEntra VARCHAR(1) NOT NULL DEFAULT 'N',
    EventoCHSalida VARCHAR(1) NOT NULL DEFAULT 'N',
    EventoCHSabado VARCHAR(1) NOT NULL DEFAULT 'N',
    EventoCHDomingo VARCHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (EventoID)
);

-- The company's log of the server's own messages (the simulation's failures among them).
CREATE TABLE BIT_EMPRESA (
    BE_FOLIO INTEGER NOT NULL,
    BE_TIPO SMALLINT NOT NULL DEFAULT 0,
    BE_FECHA VARCHAR(19) NOT NULL DEFAULT '',
    US_CODIGO INTEGER NOT NULL DEFAULT 0,
    BE_TITULO VARCHAR(255) NOT NULL DEFAULT '',
    BE_TEXTO TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (BE_FOLIO)
);
