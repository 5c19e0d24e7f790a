#!/usr/bin/env python3
# The lens correction and the bed perspective as the library's own Python binding computes them, for the camera
# tests to compare with. Arguments: picture, our corrected picture, then "k" and nine camera-matrix numbers (row
# by row), "d" and four coefficients, "b" and the balance, "p" and sixteen numbers (four picture points x y, four
# bed points x y in mm). Prints "psnr <dB>" (ours against the reference, both written as JPEG the same way) and
# "matrix" with nine numbers row by row.
import sys
import numpy as np
import cv2

args = sys.argv[1:]
picture_path, ours_path, reference_path = args[0], args[1], args[2]
rest = args[3:]


def take(tag, count):
    at = rest.index(tag)
    return [float(v) for v in rest[at + 1:at + 1 + count]]


K = np.array(take("k", 9), dtype=np.float64).reshape(3, 3)
D = np.array(take("d", 4), dtype=np.float64).reshape(4, 1)
balance = take("b", 1)[0]
points = take("p", 16)

picture = cv2.imread(picture_path, cv2.IMREAD_COLOR)
size = (picture.shape[1], picture.shape[0])
newK = cv2.fisheye.estimateNewCameraMatrixForUndistortRectify(K, D, size, np.eye(3), balance=balance,
                                                              new_size=(0, 0), fov_scale=1.0)
map1, map2 = cv2.fisheye.initUndistortRectifyMap(K, D, np.eye(3), newK, size, cv2.CV_16SC2)
corrected = cv2.remap(picture, map1, map2, interpolation=cv2.INTER_LINEAR, borderMode=cv2.BORDER_CONSTANT,
                      borderValue=0)
cv2.imwrite(reference_path, corrected)
reference = cv2.imread(reference_path, cv2.IMREAD_COLOR).astype(np.float64)
ours = cv2.imread(ours_path, cv2.IMREAD_COLOR).astype(np.float64)
if ours.shape != reference.shape:
    print("psnr 0")
else:
    mse = np.mean((ours - reference) ** 2)
    print("psnr %.6f" % (99.0 if mse == 0 else 10.0 * np.log10(255.0 ** 2 / mse)))

source = np.array(points[0:8], dtype=np.float32).reshape(4, 2)
target = (np.array(points[8:16], dtype=np.float32).astype(np.float64) * 6.0).astype(np.float32).reshape(4, 2)
M = cv2.getPerspectiveTransform(source, target, cv2.DECOMP_LU)
print("matrix " + " ".join("%.12g" % v for v in M.reshape(9)))
