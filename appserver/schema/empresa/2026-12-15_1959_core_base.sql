-- Company database. Portable SQL (SQLite and PostgreSQL): no auto-increment columns, times as
-- BIGINT milliseconds since 1970-01-01 UTC.

CREATE TABLE FOLIO (
    FO_NOMBRE VARCHAR(30) NOT NULL PRIMARY KEY,
    FO_VALOR BIGINT NOT NULL
);

-- The process log: one row per process run, its folio taken from the counter 'PROCESO'.
-- PC_STATUS: 0 running, 1 finished, 2 cancelled, 3 error, 4 fatal error.
CREATE TABLE PROCESO (
    PC_FOLIO INTEGER NOT NULL PRIMARY KEY,
    PC_PROCESO INTEGER NOT NULL,
    US_CODIGO INTEGER NOT NULL,
    PC_INICIO BIGINT NOT NULL,
    PC_FIN BIGINT,
    PC_STATUS SMALLINT NOT NULL DEFAULT 0
);

CREATE INDEX XIE_PROCESO_INICIO ON PROCESO (PC_INICIO);

-- Messages of a process, in the order written. PM_TIPO: 0 normal, 1 warning, 2 error,
-- 3 serious error, 4 notice.
CREATE TABLE PROCESO_MSG (
    PC_FOLIO INTEGER NOT NULL REFERENCES PROCESO (PC_FOLIO) ON DELETE CASCADE,
    PM_ORDEN INTEGER NOT NULL,
    PM_TIPO SMALLINT NOT NULL DEFAULT 0,
    PM_TEXTO TEXT NOT NULL,
    PRIMARY KEY (PC_FOLIO, PM_ORDEN)
);
