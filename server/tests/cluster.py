"""A whole leaderboard on loopback for the tests and the load test: a Redis primary and its
replica, three Sentinels watching them, two borough-scores instances and nginx in front, each
on a free port under one temporary folder. `with Cluster(...) as c:` starts everything and
stops it again (every process by its own id); logs stay in c.dir until then."""

import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
PRIMARY_NAME = "borough"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_until(what, check, seconds=10.0, step=0.05):
    end = time.monotonic() + seconds
    last = None
    while time.monotonic() < end:
        try:
            if check():
                return
        except (OSError, ValueError) as e:  # not up yet
            last = e
        time.sleep(step)
    raise RuntimeError(f"{what} did not happen within {seconds} s (last: {last})")


def redis_cli(port, *args):
    out = subprocess.run(["redis-cli", "-p", str(port), *map(str, args)], capture_output=True, text=True, timeout=5)
    return out.stdout.strip()


class Cluster:
    def __init__(self, server_binary, site_root=None, service_args=(), instances=2):
        self.server_binary = server_binary
        self.site_root = site_root
        self.service_args = list(service_args)
        self.instance_count = instances
        self.dir = tempfile.mkdtemp(prefix="borough-scores-")
        self.procs = {}  # name -> Popen
        self.redis_ports = {}  # "a" / "b" -> port
        self.sentinel_ports = []
        self.service_ports = []
        self.nginx_port = None

    # -- processes -----------------------------------------------------------------------
    def _start(self, name, argv):
        log = open(os.path.join(self.dir, name + ".log"), "ab")
        self.procs[name] = subprocess.Popen(argv, stdout=log, stderr=subprocess.STDOUT, cwd=self.dir)
        log.close()
        return self.procs[name]

    def _stop(self, name, sig=signal.SIGTERM):
        p = self.procs.pop(name, None)
        if p is None or p.poll() is not None:
            return
        p.send_signal(sig)
        try:
            p.wait(timeout=5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()

    def start_redis(self, name, replica_of=None):
        port = self.redis_ports.setdefault(name, free_port())
        conf = os.path.join(self.dir, f"redis-{name}.conf")
        lines = [f"port {port}", "bind 127.0.0.1", f"dir {self.dir}", 'save ""', "appendonly no",
                 f"dbfilename dump-{name}.rdb", "repl-diskless-sync yes", "repl-diskless-sync-delay 0"]
        if replica_of:
            lines.append(f"replicaof 127.0.0.1 {replica_of}")
        with open(conf, "w") as f:
            f.write("\n".join(lines) + "\n")
        self._start("redis-" + name, ["redis-server", conf])
        wait_until(f"redis {name} on {port}", lambda: redis_cli(port, "PING") == "PONG")
        return port

    def kill_redis(self, name):
        self._stop("redis-" + name, signal.SIGKILL)

    def start_sentinel(self, i, primary_port):
        port = free_port()
        conf = os.path.join(self.dir, f"sentinel-{i}.conf")
        with open(conf, "w") as f:
            f.write(f"port {port}\nbind 127.0.0.1\ndir {self.dir}\n"
                    f"sentinel monitor {PRIMARY_NAME} 127.0.0.1 {primary_port} 2\n"
                    f"sentinel down-after-milliseconds {PRIMARY_NAME} 1000\n"
                    f"sentinel failover-timeout {PRIMARY_NAME} 3000\n"
                    f"sentinel parallel-syncs {PRIMARY_NAME} 1\n")
        self._start(f"sentinel-{i}", ["redis-sentinel", conf])
        wait_until(f"sentinel {i}", lambda: redis_cli(port, "PING") == "PONG")
        self.sentinel_ports.append(port)

    def primary_port(self):
        """The port the Sentinels name as the primary now."""
        for s in self.sentinel_ports:
            out = redis_cli(s, "SENTINEL", "get-master-addr-by-name", PRIMARY_NAME).split()
            if len(out) == 2:
                return int(out[1])
        return None

    def start_service(self, i):
        port = self.service_ports[i]
        sentinels = ",".join(f"127.0.0.1:{p}" for p in self.sentinel_ports)
        self._start(f"service-{i}", [self.server_binary, "--port", str(port), "--sentinels", sentinels,
                                     "--primary", PRIMARY_NAME, "--table",
                                     os.path.join(SOURCE, "assets/config/BuildInfo.xml"), "--trust-proxy",
                                     *self.service_args])
        proc = self.procs[f"service-{i}"]

        def up():
            if proc.poll() is not None:
                with open(os.path.join(self.dir, f"service-{i}.log"), errors="replace") as f:
                    raise SystemExit(f"service {i} stopped: {f.read()[-2000:]}")
            return self.get(f"http://127.0.0.1:{port}/api/health")[0] == 200
        wait_until(f"service {i}", up)

    def stop_service(self, i):
        self._stop(f"service-{i}")

    def start_nginx(self):
        self.nginx_port = free_port()
        root = self.site_root or os.path.join(self.dir, "site")
        os.makedirs(root, exist_ok=True)
        with open(os.path.join(SOURCE, "web/nginx/borough.conf")) as f:
            site = f.read()
        upstreams = "".join(f"    server 127.0.0.1:{p} max_fails=1 fail_timeout=2s;\n" for p in self.service_ports)
        site = site.replace("@LISTEN@", f"127.0.0.1:{self.nginx_port}").replace("@ROOT@", root)
        site = site.replace("@UPSTREAMS@\n", upstreams)
        for d in ("client_body", "proxy", "fastcgi", "uwsgi", "scgi"):
            os.makedirs(os.path.join(self.dir, "nginx", d), exist_ok=True)
        nd = os.path.join(self.dir, "nginx")
        main = f"""worker_processes 2;
pid {nd}/nginx.pid;
error_log {nd}/error.log warn;
daemon off;
{"user root;" if os.geteuid() == 0 else ""}
events {{ worker_connections 4096; }}
http {{
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  access_log off;
  client_body_temp_path {nd}/client_body;
  proxy_temp_path {nd}/proxy;
  fastcgi_temp_path {nd}/fastcgi;
  uwsgi_temp_path {nd}/uwsgi;
  scgi_temp_path {nd}/scgi;
{site}
}}
"""
        conf = os.path.join(nd, "nginx.conf")
        with open(conf, "w") as f:
            f.write(main)
        self._start("nginx", ["nginx", "-c", conf, "-p", nd])
        wait_until("nginx", lambda: self.get(self.url("/api/health"))[0] == 200)

    # -- the whole ----------------------------------------------------------------------
    def __enter__(self):
        try:
            a = self.start_redis("a")
            self.start_redis("b", replica_of=a)
            wait_until("replica in sync", lambda: "master_link_status:up" in redis_cli(self.redis_ports["b"], "INFO", "replication"))
            for i in range(3):
                self.start_sentinel(i, a)
            self.service_ports = [free_port() for _ in range(self.instance_count)]
            for i in range(self.instance_count):
                self.start_service(i)
            self.start_nginx()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for name in list(self.procs):
            self._stop(name)
        if exc and exc[0] is not None:
            print(f"cluster logs kept in {self.dir}")
            for name in sorted(os.listdir(self.dir)):
                if name.endswith(".log") and name.startswith("service"):
                    with open(os.path.join(self.dir, name), errors="replace") as f:
                        tail = f.read()[-1500:]
                    print(f"--- {name}\n{tail}")
        else:
            shutil.rmtree(self.dir, ignore_errors=True)
        return False

    # -- HTTP ---------------------------------------------------------------------------
    def url(self, path):
        return f"http://127.0.0.1:{self.nginx_port}{path}"

    @staticmethod
    def request(method, url, body=None, token=None, headers=None, timeout=15):
        data = None if body is None else (body if isinstance(body, bytes) else json.dumps(body).encode())
        req = urllib.request.Request(url, data=data, method=method)
        if data is not None:
            req.add_header("Content-Type", "application/json")
        if token:
            req.add_header("Authorization", "Bearer " + token)
        for k, v in (headers or {}).items():
            req.add_header(k, v)
        try:
            with urllib.request.urlopen(req, timeout=timeout) as r:
                raw = r.read()
                return r.status, (json.loads(raw) if raw else None), dict(r.headers)
        except urllib.error.HTTPError as e:
            raw = e.read()
            try:
                parsed = json.loads(raw)
            except ValueError:
                parsed = {"raw": raw.decode(errors="replace")}
            return e.code, parsed, dict(e.headers)

    def get(self, url):
        s, b, _ = self.request("GET", url)
        return s, b

    def api(self, method, path, body=None, token=None, headers=None):
        s, b, _ = self.request(method, self.url(path), body, token, headers)
        return s, b
