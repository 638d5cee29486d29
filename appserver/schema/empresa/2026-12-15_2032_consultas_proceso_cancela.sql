-- The user who cancelled a process (0: nobody) and the time of each process message.

ALTER TABLE PROCESO ADD COLUMN US_CANCELA INTEGER NOT NULL DEFAULT 0;
ALTER TABLE PROCESO_MSG ADD COLUMN PM_FECHA BIGINT;
