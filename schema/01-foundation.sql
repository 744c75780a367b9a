-- Foundation: company record, integer settings and the transaction log.

-- One row, IdGlobalInfo = 1. Logo stays last: the insert names every other column in this order
-- and the logo is written afterwards on its own.
CREATE TABLE qoSYGlobalInfo (
  IdGlobalInfo   INT           NOT NULL,
  NmComp         VARCHAR(255)  NOT NULL DEFAULT '',
  AlamatComp     VARCHAR(255)  NOT NULL DEFAULT '',
  KelComp        VARCHAR(255)  NOT NULL DEFAULT '',
  KecComp        VARCHAR(255)  NOT NULL DEFAULT '',
  KotaComp       VARCHAR(255)  NOT NULL DEFAULT '',
  KodePosComp    VARCHAR(255)  NOT NULL DEFAULT '',
  Phone1Comp     VARCHAR(255)  NOT NULL DEFAULT '',
  Phone2Comp     VARCHAR(255)  NOT NULL DEFAULT '',
  FaxComp        VARCHAR(255)  NOT NULL DEFAULT '',
  EmailComp      VARCHAR(255)  NOT NULL DEFAULT '',
  LogoFileName   VARCHAR(255)  NOT NULL DEFAULT '',
  ProfileComp    VARCHAR(1000) NOT NULL DEFAULT '',
  NPWP           VARCHAR(255)  NOT NULL DEFAULT '',
  NmPajak        VARCHAR(255)  NOT NULL DEFAULT '',
  AlamatPajak    VARCHAR(255)  NOT NULL DEFAULT '',
  KelPajak       VARCHAR(255)  NOT NULL DEFAULT '',
  KecPajak       VARCHAR(255)  NOT NULL DEFAULT '',
  KotaPajak      VARCHAR(255)  NOT NULL DEFAULT '',
  KodePosPajak   VARCHAR(255)  NOT NULL DEFAULT '',
  ProfilePajak   VARCHAR(1000) NOT NULL DEFAULT '',
  NmKirim        VARCHAR(255)  NOT NULL DEFAULT '',
  AlamatKirim    VARCHAR(255)  NOT NULL DEFAULT '',
  KelKirim       VARCHAR(255)  NOT NULL DEFAULT '',
  KecKirim       VARCHAR(255)  NOT NULL DEFAULT '',
  KotaKirim      VARCHAR(255)  NOT NULL DEFAULT '',
  KodePosKirim   VARCHAR(255)  NOT NULL DEFAULT '',
  ProfileKirim   VARCHAR(1000) NOT NULL DEFAULT '',
  LastVersion    VARCHAR(50)   NOT NULL DEFAULT '',
  IdMUserCreate  INT           NOT NULL DEFAULT 0,
  TglCreate      DATETIME      NULL DEFAULT NULL,
  IdMUserUpdate  INT           NOT NULL DEFAULT 0,
  TglUpdate      DATETIME      NULL DEFAULT NULL,
  Logo           LONGBLOB      NULL DEFAULT NULL,
  PRIMARY KEY (IdGlobalInfo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- The item is the key, so two workstations saving the same setting cannot make two rows.
CREATE TABLE qoSYSettingInfo (
  Item   VARCHAR(100) NOT NULL,
  Value  INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (Item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- One row per name of a serialisation (a table's numbering and codes, the rights seed): a
-- transaction locks its row FOR UPDATE and writes it, so a second one waits on the same
-- server, and on a cluster the later of two fails at COMMIT. A long job run once at a time
-- holds a lease on its row instead: Pemegang names the workstation holding it ('' when free),
-- Sejak the server time it took it and BerlakuSampai the server time it holds until (a short
-- term its holder renews), each written and committed at once.
CREATE TABLE qoSYLock (
  NamaLock       VARCHAR(100) NOT NULL,
  Dipakai        BIGINT       NOT NULL DEFAULT 0,
  Pemegang       VARCHAR(100) NOT NULL DEFAULT '',
  BerlakuSampai  DATETIME     NULL DEFAULT NULL,
  Sejak          DATETIME     NULL DEFAULT NULL,
  Catatan        VARCHAR(100) NOT NULL DEFAULT '',  -- what the holder holds (the posting run: its last day)
  PRIMARY KEY (NamaLock)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- One row per session of the program that saved (Sesi, drawn at its start): each save writes
-- its running number Urut inside its own transaction, so a save whose COMMIT was cut off by a
-- lost connection reads on the new connection whether it took. Rows idle for 30 days go.
CREATE TABLE qoSYTandaSimpan (
  Sesi       CHAR(32)  NOT NULL,
  Urut       BIGINT    NOT NULL DEFAULT 0,
  TglSimpan  DATETIME  NOT NULL,
  PRIMARY KEY (Sesi),
  KEY ix_TglSimpan (TglSimpan)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- A writer's reference to a lease's row, made inside the writer's transaction (the posting
-- run's row, by every save that checks the month): the foreign key locks the row shared, and
-- on a cluster the reference travels with the writer's commit. A take writes the lease's row
-- anew (deleted and inserted, clearing these rows), so a writer and a take that did not see
-- each other conflict at COMMIT on any node and only the first goes through.
CREATE TABLE qoSYLockPakai (
  IdLockPakai  BIGINT       NOT NULL AUTO_INCREMENT,
  NamaLock     VARCHAR(100) NOT NULL,
  PRIMARY KEY (IdLockPakai),
  KEY NamaLock (NamaLock),
  CONSTRAINT FK_qoSYLockPakai_Lock FOREIGN KEY (NamaLock) REFERENCES qoSYLock (NamaLock) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- The last number drawn per table and prefix ('' for a plain running number), written by
-- the saving transaction that drew it.
CREATE TABLE qoSYCounter (
  Tabel     VARCHAR(64)  NOT NULL,
  Awalan    VARCHAR(100) NOT NULL DEFAULT '',
  Nomor     BIGINT       NOT NULL DEFAULT 0,
  Tarikan   BIGINT       NOT NULL DEFAULT 0,
  PRIMARY KEY (Tabel, Awalan)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Insert-only audit trail; IdTrans joins the header table named by JenisTrans.
CREATE TABLE qoSYLogTrans (
  IdLogTrans  INT          NOT NULL AUTO_INCREMENT,
  JenisTrans  VARCHAR(3)   NOT NULL DEFAULT '',
  IdTrans     INT          NOT NULL DEFAULT 0,
  IdMUser     INT          NOT NULL DEFAULT 0,
  Tgl         DATETIME     NULL DEFAULT NULL,
  Activity    VARCHAR(255) NOT NULL DEFAULT '',  -- "Ganti Kode <old> -> <new>" holds two numbers
  PRIMARY KEY (IdLogTrans),
  KEY IX_qoSYLogTrans_Trans (JenisTrans, IdTrans),
  KEY IX_qoSYLogTrans_User (IdMUser),
  KEY IX_qoSYLogTrans_Tgl (Tgl)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;
