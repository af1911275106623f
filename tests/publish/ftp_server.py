#!/usr/bin/python3
"""A real FTP server on 127.0.0.1 for the publishing tests (Debian's pyftpdlib).

Prints "PORT <number>" once it listens, then serves until it is terminated.
The password comes from the environment (FTP_TEST_PASSWORD), not the command
line. Faults a test asks for:
  --refuse-dir NAME     MKD of a directory with that last component fails
  --refuse-file NAME    STOR of that file name always fails
  --fail-once A,B       STOR of each of these names fails the first time only
  --drop-on-stor N      the N-th STOR of the session closes the control connection
  --stall-on-stor N     the N-th STOR stops the server answering for --stall-seconds
  --upper-pwd           PWD reports the directory in capitals
  --tls CERT KEY        explicit TLS (AUTH TLS), required on control and data
  --log FILE            every command received, one line each (PASS shown as PASS)
"""
import argparse
import logging
import os
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", default="alice")
    parser.add_argument("--refuse-dir")
    parser.add_argument("--refuse-file")
    parser.add_argument("--fail-once", default="")
    parser.add_argument("--drop-on-stor", type=int, default=0)
    parser.add_argument("--stall-on-stor", type=int, default=0)
    parser.add_argument("--stall-seconds", type=float, default=4.0)
    parser.add_argument("--upper-pwd", action="store_true")
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    parser.add_argument("--log")
    args = parser.parse_args()
    logging.basicConfig(level=logging.WARNING)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, os.environ.get("FTP_TEST_PASSWORD", ""), args.root, perm="elradfmwMT")
    counter = {"stor": 0}
    fail_once = set(n for n in args.fail_once.split(",") if n)
    log = open(args.log, "a", buffering=1) if args.log else None

    base_handler = FTPHandler
    base_dtp = DTPHandler
    if args.tls:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler
        base_handler = TLS_FTPHandler
        base_dtp = TLS_DTPHandler

    class StallingDTP(base_dtp):
        def readable(self):
            # pyftpdlib closes a data connection that has something to read
            # before its transfer command, which is exactly what a client's TLS
            # handshake looks like when it starts before STOR (libcurl does).
            # Let the handshake finish instead.
            if getattr(self, "_ssl_accepting", False):
                return True
            return super().readable()

        def handle_read_event(self):
            if getattr(self.cmd_channel, "stall_next_read", False):
                self.cmd_channel.stall_next_read = False
                # Blocks the whole server: nothing answers, as on a dead link.
                time.sleep(args.stall_seconds)
            return super().handle_read_event()

    class Handler(base_handler):
        dtp_handler = StallingDTP

        def pre_process_command(self, line, cmd, arg):
            if log:
                log.write(("PASS ****" if cmd == "PASS" else line) + "\n")
            return super().pre_process_command(line, cmd, arg)

        def ftp_PWD(self, line):
            if not args.upper_pwd:
                return super().ftp_PWD(line)
            cwd = self.fs.cwd.upper().replace('"', '""')
            self.respond('257 "%s" is the current directory.' % cwd)

        def ftp_MKD(self, path):
            if args.refuse_dir and os.path.basename(path.rstrip("/")) == args.refuse_dir:
                self.respond("550 Creating %s is not allowed here." % args.refuse_dir)
                return
            return super().ftp_MKD(path)

        def ftp_STOR(self, file, mode="w"):
            counter["stor"] += 1
            if args.refuse_file and os.path.basename(file) == args.refuse_file:
                self.respond("550 %s is refused." % args.refuse_file)
                return
            if os.path.basename(file) in fail_once:
                fail_once.discard(os.path.basename(file))
                self.respond("451 %s: try again later." % os.path.basename(file))
                return
            if counter["stor"] == args.drop_on_stor:
                self.close()
                return
            if counter["stor"] == args.stall_on_stor:
                self.stall_next_read = True
            return super().ftp_STOR(file, mode)

    if args.tls:
        Handler.certfile = args.tls[0]
        Handler.keyfile = args.tls[1]
        Handler.tls_control_required = True
        Handler.tls_data_required = True

    Handler.authorizer = authorizer
    Handler.auth_failed_timeout = 0.1
    Handler.passive_ports = None
    server = FTPServer(("127.0.0.1", 0), Handler)
    server.max_cons = 64
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())
